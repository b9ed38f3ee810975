// The run state of a window: idle, or running an Execute, and whether a close was asked for
// meanwhile; and the closing work (saving the choices) that runs once, whichever way out comes
// first. Both windows ask here before they run, close or save.
#pragma once

class TRunState {
 public:
  // True while an Execute runs: the buttons are ignored and a close waits for its end.
  bool Busy() const { return running_; }

  // Starts a run; false while one goes on already (a click that arrives while the archive
  // writer hands control back must not start a second).
  bool BeginRun();
  // Ends the run; true when a close was asked for during it, so the window closes now.
  bool EndRun();

  // A close asked for (the close button, the title bar): true when the window may close now;
  // during a run it is remembered, and EndRun tells it.
  bool MayClose();

  // True the first time only: the window's closing work runs once.
  bool TakeClosingWork();

 private:
  bool running_ = false;
  bool closeRequested_ = false;
  bool closingDone_ = false;
};
