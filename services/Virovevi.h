#pragma once
// The service facade object: one access object per service, each created by the start-up
// component in its fixed order and kept for the run (the whole world's lifetime). Reading one
// before it exists answers null; that is a programming error and is logged once per access.
#include <memory>

#include "services/AdsAccess.h"
#include "services/CrossPromotionAccess.h"
#include "services/GDPRAccess.h"
#include "services/RatingAccess.h"

namespace VTCore {

class CoreAccess;
class AudioAccess;
class HapticsAccess;

class Virovevi {
public:
    // Created on first access; goes away with the world.
    static Virovevi* Instance();
    ~Virovevi();

    CoreAccess* Core() const;
    // Whether the start-up created the core services (asks without the error Core() logs).
    bool HasCore() const { return m_core != nullptr; }
    AudioAccess* Audio() const;
    HapticsAccess* Haptics() const;
    AdsAccess* Ads() const;
    GDPRAccess* GDPR() const;
    CrossPromotionAccess* CrossPromotion() const;
    RatingAccess* Rating() const;

    void SetCore(std::unique_ptr<CoreAccess> core);
    void SetAudio(std::unique_ptr<AudioAccess> audio);
    void SetHaptics(std::unique_ptr<HapticsAccess> haptics);
    // The inert ads, consent, cross-promotion and rating accesses.
    void CreateInertAccesses();

    // Drops the facade (the world that owns the run went away).
    static void Reset();

private:
    Virovevi();
    std::unique_ptr<CoreAccess> m_core;                      // save store and core services
    std::unique_ptr<AudioAccess> m_audio;                    // audio manager
    std::unique_ptr<HapticsAccess> m_haptics;                // haptics manager
    std::unique_ptr<AdsAccess> m_ads;                        // inert
    std::unique_ptr<GDPRAccess> m_gdpr;                      // inert
    std::unique_ptr<CrossPromotionAccess> m_crossPromotion;  // inert
    std::unique_ptr<RatingAccess> m_rating;                  // inert
};

}  // namespace VTCore
