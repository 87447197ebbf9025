package org.gtteam.garbagetruck;

import android.app.ActivityManager;
import android.content.Context;
import android.net.ConnectivityManager;
import android.net.Network;
import android.net.NetworkCapabilities;
import android.os.Build;
import android.os.Bundle;
import android.view.View;
import android.view.WindowInsets;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, plus what the engine's bridge to Android classes asks of it (the
 * player view that gives haptic feedback, the device's memory, the active network) and the safe
 * area of the screen.
 */
public class GameActivity extends SDLActivity {
    // Bits of networkState(); engine/platform/InternetReachability.h reads the same values.
    static final int NETWORK_ACTIVE = 1;
    static final int NETWORK_INTERNET = 2;
    static final int NETWORK_VALIDATED = 4;
    static final int NETWORK_CELLULAR = 8;
    static final int NETWORK_LOCAL = 16;

    private static GameActivity sInstance;

    /** The safe area, in pixels from the bottom-left, as the engine's Screen wants it. */
    private static native void nativeSetSafeArea(int x, int y, int width, int height);

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        sInstance = this;
        View content = getWindow().getDecorView();
        content.setOnApplyWindowInsetsListener((view, insets) -> {
            reportSafeArea(view, insets);
            return view.onApplyWindowInsets(insets);
        });
    }

    private void reportSafeArea(View view, WindowInsets insets) {
        int left = 0, top = 0, right = 0, bottom = 0;
        if (Build.VERSION.SDK_INT >= 30) {
            android.graphics.Insets i = insets.getInsets(
                    WindowInsets.Type.systemBars() | WindowInsets.Type.displayCutout());
            left = i.left;
            top = i.top;
            right = i.right;
            bottom = i.bottom;
        } else if (Build.VERSION.SDK_INT >= 28 && insets.getDisplayCutout() != null) {
            left = insets.getDisplayCutout().getSafeInsetLeft();
            top = insets.getDisplayCutout().getSafeInsetTop();
            right = insets.getDisplayCutout().getSafeInsetRight();
            bottom = insets.getDisplayCutout().getSafeInsetBottom();
        }
        int width = view.getWidth();
        int height = view.getHeight();
        if (width <= 0 || height <= 0 || mBrokenLibraries) return;
        nativeSetSafeArea(left, bottom, width - left - right, height - top - bottom);
    }

    /** The view whose performHapticFeedback gives the pulses (SDL's surface). */
    public static View playerView() {
        return mSurface;
    }

    /** The device's total memory in megabytes; 0 when unknown. */
    public static int systemMemoryMB() {
        GameActivity a = sInstance;
        if (a == null) return 0;
        ActivityManager am = (ActivityManager) a.getSystemService(Context.ACTIVITY_SERVICE);
        if (am == null) return 0;
        ActivityManager.MemoryInfo info = new ActivityManager.MemoryInfo();
        am.getMemoryInfo(info);
        return (int) (info.totalMem / (1024L * 1024L));
    }

    /**
     * The active network as the engine's reachability reads it (the route tables are hidden from
     * apps since Android 10): NETWORK_* bits, 0 without an active network, -1 when the system
     * cannot say.
     */
    public static int networkState() {
        GameActivity a = sInstance;
        if (a == null) return -1;
        try {
            ConnectivityManager cm = (ConnectivityManager) a.getSystemService(Context.CONNECTIVITY_SERVICE);
            if (cm == null) return -1;
            Network network = cm.getActiveNetwork();
            if (network == null) return 0;
            int state = NETWORK_ACTIVE;
            NetworkCapabilities caps = cm.getNetworkCapabilities(network);
            if (caps == null) return state;
            if (caps.hasCapability(NetworkCapabilities.NET_CAPABILITY_INTERNET)) state |= NETWORK_INTERNET;
            if (caps.hasCapability(NetworkCapabilities.NET_CAPABILITY_VALIDATED)) state |= NETWORK_VALIDATED;
            if (caps.hasTransport(NetworkCapabilities.TRANSPORT_CELLULAR)) state |= NETWORK_CELLULAR;
            if (caps.hasTransport(NetworkCapabilities.TRANSPORT_WIFI)
                    || caps.hasTransport(NetworkCapabilities.TRANSPORT_ETHERNET)) {
                state |= NETWORK_LOCAL;
            }
            return state;
        } catch (SecurityException e) {
            // ACCESS_NETWORK_STATE missing from the manifest.
            return -1;
        }
    }
}
