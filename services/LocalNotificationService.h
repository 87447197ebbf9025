#pragma once
// Local push notifications scheduled by the game. The desktop build has no notification centre:
// notifications are kept in a list (a later mobile back end hands them to the platform).
#include <cstdint>
#include <string>
#include <vector>

namespace VTCore {

class LocalNotificationService {
public:
    struct Notification {
        int64_t fireTimeMs = 0;  // UTC epoch milliseconds when it is due
        std::string title;
        std::string messageBody;
        std::string cancelKey;  // notifications sharing a key are replaced and cancelled together
    };

    // Schedules a notification `inMilliseconds` from now; one with the same non-empty cancel key is replaced.
    void CreateLocalPushNotification(int64_t inMilliseconds, const std::string& title, const std::string& messageBody,
                                     const std::string& cancelKey);
    void CancelNotifications(const std::string& cancelKey);
    void CancelAll() { m_pending.clear(); }
    const std::vector<Notification>& pending() const { return m_pending; }

private:
    std::vector<Notification> m_pending;  // scheduled, in scheduling order
};

}  // namespace VTCore
