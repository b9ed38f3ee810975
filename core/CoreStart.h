// Start-up of the core, once per program before anything else runs: the string routines'
// upper-case table. Every front end's main (and each test program's set-up) calls InitCore.
#pragma once

void InitCore();
