/*
 * Listens to the engine's log from the start to the end of each test and turns an unexpected error
 * into a failure of the test then running.
 */
#include "support/UnexpectedErrorListener.h"

namespace testsupport {

void UnexpectedErrorListener::OnTestStart(const ::testing::TestInfo&) {
    engine::Debug::logMessageReceived.Add(this, &UnexpectedErrorListener::OnLog);
    m_listening = true;
}

void UnexpectedErrorListener::OnTestEnd(const ::testing::TestInfo&) {
    if (!m_listening) return;
    engine::Debug::logMessageReceived.Remove(this, &UnexpectedErrorListener::OnLog);
    m_listening = false;
}

void UnexpectedErrorListener::OnLog(const std::string& message, const std::string&, engine::LogType type) {
    if (type == engine::LogType::Warning || type == engine::LogType::Log) return;
    // While a LogCapture is alive, the test itself is expected to check the message.
    if (engine::LogCapture::ActiveCount() > 0) return;
    ADD_FAILURE() << "unexpected error in the log (capture it with engine::LogCapture if the test expects it): "
                  << message;
}

}  // namespace testsupport
