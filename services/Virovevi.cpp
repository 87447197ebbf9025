/*
 * Holds the single facade object and owns the service accesses placed in it. Instance creates an
 * empty facade on demand, the setters and CreateInertAccesses fill it, and the getters lend out
 * raw pointers that stay valid until the access is replaced or Reset destroys the facade.
 */
#include "services/Virovevi.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "services/AudioAccess.h"
#include "services/CoreAccess.h"
#include "services/HapticsAccess.h"

namespace VTCore {

namespace {
std::unique_ptr<Virovevi>& Slot() {
    static std::unique_ptr<Virovevi> s;
    return s;
}

// Reading an access before start-up created it is a caller's mistake: say so once per access kind.
template <class T>
T* Checked(const std::unique_ptr<T>& p, const char* name) {
    // A template has one such flag per type T, which gives one message per access kind. Reset does
    // not clear it, so a later world in the same process stays quiet.
    static bool warned = false;
    if (!p && !warned) {
        warned = true;
        engine::Debug::LogError(std::string("Virovevi.") + name + " was used before the start-up created it");
    }
    return p.get();
}

// The facade belongs to the run, like the singletons: a new world starts without one.
struct Registrar {
    Registrar() {
        engine::World::RegisterModule(
            {"virovevi", nullptr, [](engine::World&) { Virovevi::Reset(); }, engine::ModuleOrder::Services, 1001});
    }
} g_registrar;
}  // namespace

// Defined here because destroying the unique_ptr members needs the complete access types, which
// the header only forward declares.
Virovevi::Virovevi() = default;
Virovevi::~Virovevi() = default;

Virovevi* Virovevi::Instance() {
    auto& s = Slot();
    if (!s) s.reset(new Virovevi());
    return s.get();
}

// Pointers obtained earlier from Instance or its getters dangle after this; the next Instance call
// builds an empty facade.
void Virovevi::Reset() { Slot().reset(); }

CoreAccess* Virovevi::Core() const { return Checked(m_core, "Core"); }
AudioAccess* Virovevi::Audio() const { return Checked(m_audio, "Audio"); }
HapticsAccess* Virovevi::Haptics() const { return Checked(m_haptics, "Haptics"); }
AdsAccess* Virovevi::Ads() const { return Checked(m_ads, "Ads"); }
GDPRAccess* Virovevi::GDPR() const { return Checked(m_gdpr, "GDPR"); }
CrossPromotionAccess* Virovevi::CrossPromotion() const { return Checked(m_crossPromotion, "CrossPromotion"); }
RatingAccess* Virovevi::Rating() const { return Checked(m_rating, "Rating"); }

void Virovevi::SetCore(std::unique_ptr<CoreAccess> core) { m_core = std::move(core); }
void Virovevi::SetAudio(std::unique_ptr<AudioAccess> audio) { m_audio = std::move(audio); }
void Virovevi::SetHaptics(std::unique_ptr<HapticsAccess> haptics) { m_haptics = std::move(haptics); }

void Virovevi::CreateInertAccesses() {
    m_ads = std::make_unique<AdsAccess>();
    m_gdpr = std::make_unique<GDPRAccess>();
    m_crossPromotion = std::make_unique<CrossPromotionAccess>();
    m_rating = std::make_unique<RatingAccess>();
}

}  // namespace VTCore
