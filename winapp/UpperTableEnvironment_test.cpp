// Starts the core (its string routines' upper-case table) before any test runs, as the
// program's start-up does first.
#include <gtest/gtest.h>

#include "core/CoreStart.h"

namespace {

class CoreStartEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { InitCore(); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new CoreStartEnvironment);

}  // namespace
