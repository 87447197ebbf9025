#pragma once
// Fails the running test when it logs an error, an assertion or an exception while no LogCapture
// is alive. A test that expects such a line holds a LogCapture around the call and checks it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"

namespace testsupport {

class UnexpectedErrorListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;

private:
    void OnLog(const std::string& message, const std::string& stack, engine::LogType type);
    bool m_listening = false;  // true between the start and the end of a test
};

}  // namespace testsupport
