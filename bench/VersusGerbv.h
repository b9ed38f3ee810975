// The sweep of bench_render --versus-gerbv: tavelo-cli and gerbv drawing every file of a
// folder tree as one layer at 300 dpi, each as a whole process, timed by the processor
// time the kernel counted for that child. Linux only, as the benchmark program is.
#pragma once

// Runs the sweep from the arguments after --versus-gerbv; returns the exit status.
int RunVersusGerbv(int argc, char** argv, const char* defaultCli);
