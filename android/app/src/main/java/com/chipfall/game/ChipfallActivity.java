package com.chipfall.game;

import android.graphics.Insets;
import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, which loads libSDL2.so and libmain.so (whose JNI_OnLoad hands
 * the platform bridge this app's VM) and runs the game's SDL_main on a thread of its own.
 * The back gesture reaches the game as SDL's AC_BACK key, which it treats as Escape, and the
 * window's safe area (system bars, display cutout) is handed to the game's layout.
 */
public class ChipfallActivity extends SDLActivity {
    /** The insets of the window in pixels, which the game keeps its controls out of. */
    static native void nativeSetSafeArea(int top, int right, int bottom, int left);

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        getWindow().getDecorView().setOnApplyWindowInsetsListener((View view, WindowInsets insets) -> {
            reportSafeArea(insets);
            return view.onApplyWindowInsets(insets);
        });
    }

    /** The game leaves on its own answer to Back (its quit question), not on the system's. */
    @Override
    public void onBackPressed() {}

    private static void reportSafeArea(WindowInsets insets) {
        int top, right, bottom, left;
        if (Build.VERSION.SDK_INT >= 30) {
            Insets safe = insets.getInsets(WindowInsets.Type.systemBars() | WindowInsets.Type.displayCutout());
            top = safe.top;
            right = safe.right;
            bottom = safe.bottom;
            left = safe.left;
        } else {
            top = insets.getSystemWindowInsetTop();
            right = insets.getSystemWindowInsetRight();
            bottom = insets.getSystemWindowInsetBottom();
            left = insets.getSystemWindowInsetLeft();
            if (Build.VERSION.SDK_INT >= 28 && insets.getDisplayCutout() != null) {
                DisplayCutout cutout = insets.getDisplayCutout();
                top = Math.max(top, cutout.getSafeInsetTop());
                right = Math.max(right, cutout.getSafeInsetRight());
                bottom = Math.max(bottom, cutout.getSafeInsetBottom());
                left = Math.max(left, cutout.getSafeInsetLeft());
            }
        }
        try {
            nativeSetSafeArea(top, right, bottom, left);
        } catch (UnsatisfiedLinkError notLoaded) {
            // libmain.so did not load: SDL's activity shows its own error and ends.
        }
    }
}
