// Argument errors are part of the control's contract down to their text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/types.h"

// Expects call to raise Exception with exactly this message; context names
// the case in a failure.
template <typename TCall>
void ExpectError(TCall&& call, const std::string& message, const std::string& context = {}) {
  try {
    call();
    ADD_FAILURE() << "no error, expected \"" << message << "\" " << context;
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), message) << context;
  }
}
