#include "core/CoreStart.h"

#include "kztools/kzStrTools.h"

void InitCore() { InitUpperTable(); }
