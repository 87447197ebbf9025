/*
 * Keeps scheduled notifications in memory, each with an absolute due time worked out from the
 * delay. Scheduling goes through CancelNotifications first, so a keyed notification replaces its
 * predecessors and joins the end of the list.
 */
#include "services/LocalNotificationService.h"

#include <algorithm>
#include <chrono>

#include "services/Debugger.h"

namespace VTCore {

void LocalNotificationService::CreateLocalPushNotification(int64_t inMilliseconds, const std::string& title,
                                                           const std::string& messageBody,
                                                           const std::string& cancelKey) {
    using namespace std::chrono;
    // An empty key would match all notifications without a key and drop them.
    if (!cancelKey.empty()) CancelNotifications(cancelKey);
    int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // A negative delay counts as zero: -500 is due now.
    m_pending.push_back({now + std::max<int64_t>(0, inMilliseconds), title, messageBody, cancelKey});
    Debugger::Log(SharedSystems::Systems::NOTIFICATIONS, "Local notification scheduled: " + title);
}

void LocalNotificationService::CancelNotifications(const std::string& cancelKey) {
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [&](const Notification& n) { return n.cancelKey == cancelKey; }),
                    m_pending.end());
}

}  // namespace VTCore
