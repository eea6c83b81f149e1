package com.chipfall.platform;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The game's platform service: the static methods the game calls through JNI. This one
 * stands in for the Android application's service on a desktop VM: it keeps a record of
 * every call, answers with plausible values, and replies to advertising requests the way
 * the real one does, from a thread of its own, through the native sendMessage the game
 * registers.
 */
public final class JniService {
    private static final String BRIDGE_OBJECT = "Platform";
    private static final int CALL_SUCCESS = 1;
    private static final int CALL_AD_SHOW = 8;
    private static final int CALL_AD_LOADED = 10;
    private static final int CALL_CLOSE = 15;
    private static final int AT_INTERSTITIAL = 3;

    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> abTests = new HashMap<>();
    private static final ExecutorService replies = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "JniService replies");
        thread.setDaemon(true);
        return thread;
    });
    private static String failingMethod = "";
    private static final Object replyGate = new Object();
    private static boolean repliesHeld = false;
    private static String clipboard = "";

    static {
        abTests.put("hint_delay", "5");
    }

    /** Made once by the game's bridge; all state is the class's, as on Android. */
    public JniService() {}

    /** Delivered by the game to the scene object, on its main thread, in a later frame. */
    private static native void sendMessage(String object, String operation, String data);

    // ---- What the game calls ----

    public static void initSdk(int type) { record("initSdk", type); }

    public static void hideLogo() { record("hideLogo"); }

    public static void vibrate(int time) { record("vibrate", time); }

    public static String getChannel() {
        record("getChannel");
        return "desktop-jvm";
    }

    public static void onLogin(int type) {
        record("onLogin", type);
        reply("LoginData", "visitor#" + type);
    }

    public static boolean isVisitor() {
        record("isVisitor");
        return true;
    }

    public static void showAd(int type, String placeId) {
        record("showAd", type, placeId);
        reply("AdStatusListen", adReply(type, CALL_AD_LOADED, placeId));
        if (type == AT_INTERSTITIAL) {
            reply("OnVideoAdReward", adReply(type, CALL_AD_SHOW, placeId));
            reply("OnVideoAdReward", adReply(type, CALL_CLOSE, placeId));
        } else {
            reply("OnVideoAdReward", adReply(type, CALL_SUCCESS, placeId));
        }
    }

    public static void closeAd(int type) { record("closeAd", type); }

    public static void toShare(String title, String content, String url) { record("toShare", title, content, url); }

    public static String getAbTestKeyValue(String key, String defaultValue) {
        record("getAbTestKeyValue", key, defaultValue);
        return abTests.getOrDefault(key, defaultValue);
    }

    public static void sentTeaEvent(String eventName, String values) { record("sentTeaEvent", eventName, values); }

    public static void sentVorplexEvent(String eventName, String values) {
        record("sentVorplexEvent", eventName, values);
    }

    public static boolean joinQQGroup(String key) {
        record("joinQQGroup", key);
        return !key.isEmpty();
    }

    public static void copyTextToClipboard(String input) {
        record("copyTextToClipboard", input);
        synchronized (calls) {
            clipboard = input;
        }
    }

    public static void OnDownloadApp() { record("OnDownloadApp"); }

    public static int getVersionCode() {
        record("getVersionCode");
        return 1;
    }

    /** A desktop game quits through its own window; the request is only recorded. */
    public static void exitGame(int code) { record("exitGame", code); }

    public static void OnLoginOut() { record("OnLoginOut"); }

    public static void onEvent(String event, String value) { record("onEvent", event, value); }

    // ---- For tests and for a person watching a desktop run ----

    /** Every call since the last take, one a line: name(argument,argument). */
    public static String takeCalls() {
        synchronized (calls) {
            String taken = String.join("\n", calls);
            calls.clear();
            return taken;
        }
    }

    /** The next call of that method throws an IllegalStateException. */
    public static void failNextCall(String method) {
        synchronized (calls) {
            failingMethod = method;
        }
    }

    /** While held, replies wait in the service, as a slow network would keep them. */
    public static void holdReplies(boolean hold) {
        synchronized (replyGate) {
            repliesHeld = hold;
            replyGate.notifyAll();
        }
    }

    /** Returns once every reply asked for so far has been sent. */
    public static void flushReplies() {
        try {
            replies.submit(() -> {}).get();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        } catch (ExecutionException e) {
            throw new IllegalStateException(e);
        }
    }

    public static String clipboardText() {
        synchronized (calls) {
            return clipboard;
        }
    }

    private static void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) {
                line.append(',');
            }
            line.append(args[i]);
        }
        line.append(')');
        synchronized (calls) {
            calls.add(line.toString());
            if (failingMethod.equals(method)) {
                failingMethod = "";
                throw new IllegalStateException(method + " failed on request");
            }
        }
    }

    private static String adReply(int type, int status, String placeId) {
        return type + "#" + status + "#" + placeId + "###";
    }

    private static void reply(String operation, String data) {
        replies.execute(() -> {
            try {
                synchronized (replyGate) {
                    while (repliesHeld) {
                        replyGate.wait();
                    }
                }
                sendMessage(BRIDGE_OBJECT, operation, data);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        });
    }
}
