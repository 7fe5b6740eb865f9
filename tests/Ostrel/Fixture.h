#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Exception.h"
#include "Support/Files.h"
#include "Support/Strings.h"

namespace ostrel {

class InternalsTest : public testing::Test {
protected:
    /// What `action` returns or, if it throws, the code and the message. Keeps standard error.
    template <class Action>
    std::string Outcome(Action action) {
        testing::internal::CaptureStderr();
        std::string outcome;
        try {
            outcome = action();
        } catch (const Exception& error) {
            outcome =
                support::Cat("error ", static_cast<int>(error.code), ": ", error.message.data());
        }
        messages = testing::internal::GetCapturedStderr();
        return outcome;
    }

    support::TempFolder folder;
    std::string messages;
};

}  // namespace ostrel
