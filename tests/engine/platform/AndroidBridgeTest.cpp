// The JNI side of the bridge to Android classes, against the JDK's jni.h and a fake environment
// that plays the activity, the view and android.view.HapticFeedbackConstants.
#include <gtest/gtest.h>

#include "engine/platform/AndroidBridge.h"

#if __has_include(<jni.h>)
#include <jni.h>

#include <cstdarg>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/InternetReachability.h"
#include "services/AndroidHapticsBridge.h"
#include "services/HapticsAndroid.h"

namespace {

// Handles are addresses of these tokens.
char g_activityClass, g_constantsClass, g_viewClass, g_view, g_viewGlobal;
// Only the addresses count, never the contents, so every class, field, method and object has its
// own byte and no two handles compare equal.
char g_virtualKeyField, g_playerViewMethod, g_memoryMethod, g_hapticMethod, g_networkMethod;

// A JNIEnv is in C++ a struct whose functions pointer leads to a table of function pointers. The
// constructor fills in the entries these tests need and table{} leaves the others null, so a
// bridge that starts using a further JNI function crashes here until that entry is added. The
// plain fields are knobs that a test turns before a call and counters that it reads afterwards.
struct Fake {
    JNINativeInterface_ table{};
    JNIEnv env{};
    int memoryMB = 2048;
    int networkState = 0;         // what GameActivity.networkState() answers
    bool hasNetworkState = true;  // false: an activity built before it had the method
    bool throwOnNetwork = false;
    bool throwOnHaptic = false;
    // Plays the JVM's pending exception: failed lookups and throwing calls set it, and it stays
    // set until ExceptionClear. Unlike a real JVM, the fake goes on answering while it is set, so
    // tests have to check it themselves.
    bool pending = false;
    int globalRefs = 0;
    int localRefs = 0;  // created minus deleted
    std::vector<int> hapticArguments;
    std::vector<std::string> lookups;

    // The table's lambdas capture nothing, as they must convert to plain function pointers, so
    // they find their state through the environment they are given: the address of env less its
    // offset within Fake is the Fake. This holds only for an env that sits inside a Fake.
    static Fake& Of(JNIEnv* e) { return *reinterpret_cast<Fake*>(reinterpret_cast<char*>(e) - offsetof(Fake, env)); }
    // The same token can be handed out many times, so leaks show in the count of references and
    // not in their identity.
    static jclass Local(JNIEnv* e, char* token) {
        ++Of(e).localRefs;
        return reinterpret_cast<jclass>(token);
    }

    Fake() {
        // Only names with slashes match, so the dotted name that the first test passes must be
        // converted before it gets here. An unknown class fails as in a JVM: null together with a
        // pending exception.
        table.FindClass = [](JNIEnv* e, const char* name) -> jclass {
            Of(e).lookups.push_back(name);
            if (!std::strcmp(name, "org/gtteam/garbagetruck/GameActivity")) return Local(e, &g_activityClass);
            if (!std::strcmp(name, "android/view/HapticFeedbackConstants")) return Local(e, &g_constantsClass);
            Of(e).pending = true;  // NoClassDefFoundError
            return nullptr;
        };
        // Name and signature must both match; "I" is JNI's code for an int field.
        table.GetStaticFieldID = [](JNIEnv* e, jclass c, const char* name, const char* sig) -> jfieldID {
            if (c == reinterpret_cast<jclass>(&g_constantsClass) && !std::strcmp(name, "VIRTUAL_KEY") &&
                !std::strcmp(sig, "I"))
                return reinterpret_cast<jfieldID>(&g_virtualKeyField);
            Of(e).pending = true;
            return nullptr;
        };
        table.GetStaticIntField = [](JNIEnv*, jclass, jfieldID f) -> jint {
            return f == reinterpret_cast<jfieldID>(&g_virtualKeyField) ? 1 : 0;  // VIRTUAL_KEY is 1
        };
        table.GetStaticMethodID = [](JNIEnv* e, jclass c, const char* name, const char* sig) -> jmethodID {
            if (c != reinterpret_cast<jclass>(&g_activityClass)) return nullptr;
            if (!std::strcmp(name, "playerView") && !std::strcmp(sig, "()Landroid/view/View;"))
                return reinterpret_cast<jmethodID>(&g_playerViewMethod);
            if (!std::strcmp(name, "systemMemoryMB") && !std::strcmp(sig, "()I"))
                return reinterpret_cast<jmethodID>(&g_memoryMethod);
            // With hasNetworkState off the lookup falls through to the failure below, as it does
            // for a method that the class lacks.
            if (!std::strcmp(name, "networkState") && !std::strcmp(sig, "()I") && Of(e).hasNetworkState)
                return reinterpret_cast<jmethodID>(&g_networkMethod);
            Of(e).pending = true;
            return nullptr;
        };
        // The variadic C++ wrappers in jni.h forward to the V entries, so filling those in serves
        // the ordinary Call...Method forms too.
        table.CallStaticObjectMethodV = [](JNIEnv* e, jclass, jmethodID m, va_list) -> jobject {
            return m == reinterpret_cast<jmethodID>(&g_playerViewMethod) ? Local(e, &g_view) : nullptr;
        };
        table.CallStaticIntMethodV = [](JNIEnv* e, jclass, jmethodID m, va_list) -> jint {
            if (m == reinterpret_cast<jmethodID>(&g_networkMethod)) {
                // A throwing call returns 0, which is also the valid state for no network. The
                // caller can tell them apart only by checking for the exception.
                if (Of(e).throwOnNetwork) Of(e).pending = true;
                return Of(e).throwOnNetwork ? 0 : Of(e).networkState;
            }
            return m == reinterpret_cast<jmethodID>(&g_memoryMethod) ? Of(e).memoryMB : 0;
        };
        // The global handle differs from the local one on purpose: GetObjectClass and
        // CallBooleanMethodV accept only g_viewGlobal, so a bridge that kept the local reference
        // would fail.
        table.NewGlobalRef = [](JNIEnv* e, jobject o) -> jobject {
            ++Of(e).globalRefs;
            return o == reinterpret_cast<jobject>(&g_view) ? reinterpret_cast<jobject>(&g_viewGlobal) : nullptr;
        };
        table.DeleteGlobalRef = [](JNIEnv* e, jobject) { --Of(e).globalRefs; };
        table.DeleteLocalRef = [](JNIEnv* e, jobject) { --Of(e).localRefs; };
        table.GetObjectClass = [](JNIEnv* e, jobject o) -> jclass {
            return o == reinterpret_cast<jobject>(&g_viewGlobal) ? Local(e, &g_viewClass) : nullptr;
        };
        table.GetMethodID = [](JNIEnv* e, jclass c, const char* name, const char* sig) -> jmethodID {
            if (c == reinterpret_cast<jclass>(&g_viewClass) && !std::strcmp(name, "performHapticFeedback") &&
                !std::strcmp(sig, "(I)Z"))
                return reinterpret_cast<jmethodID>(&g_hapticMethod);
            Of(e).pending = true;  // NoSuchMethodError
            return nullptr;
        };
        table.CallBooleanMethodV = [](JNIEnv* e, jobject o, jmethodID m, va_list args) -> jboolean {
            if (o != reinterpret_cast<jobject>(&g_viewGlobal) || m != reinterpret_cast<jmethodID>(&g_hapticMethod))
                return JNI_FALSE;
            // The argument is recorded before the throw, and the call returns true even when it
            // throws. A false from the bridge therefore comes from its exception check and not
            // from this value.
            Of(e).hapticArguments.push_back(va_arg(args, jint));
            if (Of(e).throwOnHaptic) Of(e).pending = true;
            return JNI_TRUE;
        };
        table.ExceptionCheck = [](JNIEnv* e) -> jboolean { return Of(e).pending ? JNI_TRUE : JNI_FALSE; };
        table.ExceptionClear = [](JNIEnv* e) { Of(e).pending = false; };
        // env points into this very object, so a Fake must not be copied or moved: the copy's env
        // would still use the first one's table.
        env.functions = &table;
    }
};

// The bridge takes a plain function that can carry no state, so the current fake is reached
// through this global. Null plays a thread that has no environment.
Fake* g_fake = nullptr;
void* FakeEnv() { return g_fake ? &g_fake->env : nullptr; }

// Publishes its fake for the length of one test. Bridges are locals of the test body and so are
// gone before TearDown clears the pointer, which leaves them an environment through which to
// release the view.
class AndroidBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { g_fake = &fake; }
    void TearDown() override { g_fake = nullptr; }
    Fake fake;
};

}  // namespace

using VTHaptics::Haptics::AndroidHapticsBridge;
using VTHaptics::Haptics::HapticsAndroid;

TEST_F(AndroidBridgeTest, HapticsPulseThePlayerViewWithTheVirtualKeyConstant) {
    {
        // The inner block ends the bridge's life, so that the counts after it show what
        // destruction gave back.
        engine::AndroidBridge bridge(&FakeEnv, "org.gtteam.garbagetruck.GameActivity");
        EXPECT_TRUE(bridge.hasView());
        EXPECT_EQ(fake.globalRefs, 1);
        HapticsAndroid haptics(std::make_shared<AndroidHapticsBridge>(&bridge));
        EXPECT_TRUE(haptics.IsSupported());
        haptics.Trigger(3);
        haptics.Trigger(0);
        // Types 3 and 0 both arrive as 1, the value the fake gives for VIRTUAL_KEY.
        EXPECT_EQ(fake.hapticArguments, (std::vector<int>{1, 1})) << "every type gives the virtual-key pulse";
    }
    EXPECT_EQ(fake.globalRefs, 0) << "the view's reference is released";
    EXPECT_EQ(fake.localRefs, 0) << "no local reference piles up";
    EXPECT_FALSE(fake.pending);
}

TEST_F(AndroidBridgeTest, MemoryDecidesSupportAtTheThousandTwentyFourMegabyteLine) {
    engine::AndroidBridge bridge(&FakeEnv, "org/gtteam/garbagetruck/GameActivity");
    for (auto [mb, supported] : {std::pair{1023, false}, {1024, true}, {0, false}}) {
        fake.memoryMB = mb;
        // Made anew for each amount, so an answer found for one amount cannot carry over to the
        // next.
        HapticsAndroid haptics(std::make_shared<AndroidHapticsBridge>(&bridge));
        EXPECT_EQ(haptics.IsSupported(), supported) << mb << " MB";
    }
}

TEST_F(AndroidBridgeTest, JavaExceptionsAreClearedAndAnswerTheFallback) {
    engine::LogCapture log;
    engine::AndroidBridge bridge(&FakeEnv, "org/gtteam/garbagetruck/GameActivity");
    EXPECT_EQ(bridge.GetStaticIntField("android.view.NoSuchConstants", "VIRTUAL_KEY"), -1);
    // The class is found here and only the field is missing, so a local reference exists when the
    // lookup fails. The zero count below shows that failure paths release theirs too.
    EXPECT_EQ(bridge.GetStaticIntField("android.view.HapticFeedbackConstants", "NO_FIELD"), -1);
    EXPECT_FALSE(bridge.CallPlayerViewMethod("noSuchMethod", 1));
    fake.throwOnHaptic = true;
    EXPECT_FALSE(bridge.CallPlayerViewMethod("performHapticFeedback", 1));
    // This call's fallback is the caller's own value, where the field lookups above answer a fixed
    // -1.
    EXPECT_EQ(bridge.CallActivityStaticInt("noSuchMethod", 7), 7);
    EXPECT_FALSE(fake.pending) << "no exception is left pending for the next JNI call";
    EXPECT_EQ(fake.localRefs, 0);
    // One warning for each of the five failed calls above.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 5);

    // Without an activity class there is no view, and nothing is called.
    engine::AndroidBridge none(&FakeEnv, "org/other/Missing");
    EXPECT_FALSE(none.hasView());
    EXPECT_FALSE(none.CallPlayerViewMethod("performHapticFeedback", 1));
    // A thread without an environment gets fallbacks too.
    g_fake = nullptr;
    // The bridge was built with a working environment, so the fallback shows that it asks for one
    // at each call and does not keep the first.
    EXPECT_EQ(bridge.GetStaticIntField("android.view.HapticFeedbackConstants", "VIRTUAL_KEY"), -1);
    // Put back before the bridges are destroyed, as the first still holds a global reference to
    // release.
    g_fake = &fake;
}

// The route tables are hidden from apps on Android 10 and later: reachability asks the activity.
TEST_F(AndroidBridgeTest, ReachabilityAsksTheActivityAboutTheActiveNetwork) {
    using engine::InternetReachability;
    using engine::NetworkReachability;
    engine::AndroidBridge bridge(&FakeEnv, "org/gtteam/garbagetruck/GameActivity");
    const int online = InternetReachability::kAndroidNetworkActive | InternetReachability::kAndroidNetworkInternet |
                       InternetReachability::kAndroidNetworkValidated;
    // An empty expected value means the activity gave no answer, which differs from the definite
    // answer NotReachable: state 0 gives the latter, state -1 the former.
    struct Case {
        int state;
        std::optional<NetworkReachability> expected;
    };
    const Case cases[] = {
        {online | InternetReachability::kAndroidNetworkLocal, NetworkReachability::ReachableViaLocalAreaNetwork},
        {online | InternetReachability::kAndroidNetworkCellular, NetworkReachability::ReachableViaCarrierDataNetwork},
        {0, NetworkReachability::NotReachable},
        {-1, std::nullopt},  // the activity cannot say
    };
    for (const Case& c : cases) {
        fake.networkState = c.state;
        EXPECT_EQ(InternetReachability::AskAndroid(bridge), c.expected) << c.state;
    }
    EXPECT_EQ(fake.localRefs, 0);

    // A throwing call and an activity without the method give no answer, and leave nothing pending.
    engine::LogCapture log;
    // The fake returns 0 along with the exception. Read as a state, that would be NotReachable, so
    // an empty result proves that the exception was noticed.
    fake.throwOnNetwork = true;
    EXPECT_EQ(InternetReachability::AskAndroid(bridge), std::nullopt);
    fake.throwOnNetwork = false;
    fake.hasNetworkState = false;
    EXPECT_EQ(InternetReachability::AskAndroid(bridge), std::nullopt);
    EXPECT_FALSE(fake.pending);
    // One warning for the throwing call and one for the missing method.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
}

#else
// Stands in for the suite where jni.h is not found, so that the report shows a skip instead of
// nothing. It is a plain TEST because the fixture does not exist in this branch.
TEST(AndroidBridgeTest, NeedsTheJdkHeaders) { GTEST_SKIP() << "no jni.h on this machine"; }
#endif
