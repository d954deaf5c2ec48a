package korvell.host;

import java.io.IOException;
import java.net.HttpURLConnection;
import java.net.URL;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/**
 * A host app in Java over the JNI bridge, as a platform's activity embeds the module.
 * One run per process (one module per process):
 *
 * <ul>
 *   <li>{@code practice}: the practice tutorial, played by the bot on frames the host
 *       drives, to the practice-completion record;
 *   <li>{@code match}: a real Ludo match against the development server on the real clock,
 *       with a trip to the background and back and the network off and on again while
 *       the channel is down, to the result record;
 *   <li>{@code soak}: the statuses across the bridge, then 10,000 frames with a record
 *       each inside one native call, with the memory before and after.
 * </ul>
 *
 * Every check that fails is printed as "FAIL: ..."; the exit status is 0 only when all hold.
 * Options: --mode M --log FILE --data DIR [--package FILE] [--config FILE] [--port N].
 */
public final class TestHost {
    static final String PLAYER = "alice";
    private final List<String> failures = new ArrayList<>();
    private String mode = "";
    private String logPath = "host.log";
    private String dataDir = "data";
    private String packagePath = "";
    private String configPath = null;
    private int port = 0;

    public static void main(String[] args) throws Exception {
        TestHost host = new TestHost();
        for (int i = 0; i + 1 < args.length; i += 2) {
            host.option(args[i], args[i + 1]);
        }
        switch (host.mode) {
            case "practice" -> host.practice();
            case "match" -> host.match();
            case "soak" -> host.soak();
            default -> host.check(false, "unknown mode " + host.mode);
        }
        for (String f : host.failures) {
            System.out.println("FAIL: " + f);
        }
        System.out.println(host.failures.isEmpty() ? "java host: all checks hold" : "java host: checks failed");
        System.out.flush();
        System.exit(host.failures.isEmpty() ? 0 : 1);
    }

    private void option(String name, String value) {
        switch (name) {
            case "--mode" -> mode = value;
            case "--log" -> logPath = value;
            case "--data" -> dataDir = value;
            case "--package" -> packagePath = value;
            case "--config" -> configPath = value;
            case "--port" -> port = Integer.parseInt(value);
            default -> check(false, "unknown option " + name);
        }
    }

    private void check(boolean holds, String what) {
        if (!holds) {
            failures.add(what);
        }
    }

    private void status(int got, int expected, String call) {
        check(got == expected, call + " returned " + got + ", expected " + expected);
    }

    private static String quote(String text) {
        return "\"" + text.replace("\\", "\\\\").replace("\"", "\\\"") + "\"";
    }

    // The device as a phone reports it: a tall screen with a notch and a gesture bar.
    private void reportDevice(KorvellModule m) {
        status(m.setScreenSize(1080, 2340), KorvellModule.OK, "setScreenSize");
        status(m.setSafeAreaInsets(0, 80, 0, 40), KorvellModule.OK, "setSafeAreaInsets");
        status(m.setOrientation(KorvellModule.ORIENTATION_PORTRAIT), KorvellModule.OK, "setOrientation");
        status(m.setReachability(KorvellModule.REACHABILITY_LOCAL_NETWORK), KorvellModule.OK, "setReachability");
    }

    private void practice() throws IOException {
        RecordingActivity activity = new RecordingActivity(logPath, 0);
        CountingDevice device = new CountingDevice();
        KorvellModule m = KorvellModule.create(activity, device, dataDir, null);
        reportDevice(m);
        status(m.installBots("ludo"), KorvellModule.OK, "installBots");
        String record = "{\"user_id\":\"java-practice-user\",\"player_name\":\"" + PLAYER + "\","
            + "\"game_id\":\"JAVA0001\",\"game_type\":\"speed\",\"game_variant\":\"regular\","
            + "\"game_name\":\"Ludo\",\"is_real\":false,\"appID\":\"42\",\"poolID\":\"pool-java\","
            + "\"channel_name\":\"java\",\"parentapp_environment\":\"dev\",\"isPracticeGame\":true,"
            + "\"asset_bundle_path\":" + quote(packagePath) + ",\"asset_bundle_version\":1,"
            + "\"player_count\":2,\"number_of_winners\":1,\"isLogsEnabled\":false}";
        status(m.callFromPlatform(record), KorvellModule.OK, "callFromPlatform");
        // Frames the host drives: 1/30 s each, at most ten minutes of frame time.
        for (int frame = 0; frame < 18000 && activity.ofType("practiceCompleted").isEmpty(); ++frame) {
            status(m.runFrame(1.0f / 30), KorvellModule.OK, "runFrame");
            if (!failures.isEmpty()) {
                break;
            }
        }
        for (int frame = 0; frame < 15; ++frame) {
            m.runFrame(1.0f / 30);  // nothing more may come after the final record
        }
        String expected = "{\"type\":\"practiceCompleted\",\"data\":{\"appId\":\"42\",\"isPracticeCompleted\":true,"
            + "\"poolId\":\"pool-java\",\"game_name\":\"ludo\",\"game_type\":\"\"}}";
        check(activity.records().equals(List.of(expected)), "the host received " + activity.records());
        check(activity.threads().stream().allMatch(t -> t.equals(Thread.currentThread().getName())),
              "records arrived on the host's frame thread: " + activity.threads());
        check(!device.keepScreenOn().isEmpty() && device.keepScreenOn().get(device.keepScreenOn().size() - 1),
              "the game asked to keep the screen on: " + device.keepScreenOn());
        status(m.destroy(), KorvellModule.OK, "destroy");
        status(m.runFrame(0.1f), KorvellModule.DESTROYED, "runFrame after destroy");
        status(m.callFromPlatform(record), KorvellModule.DESTROYED, "callFromPlatform after destroy");
        activity.close();
    }

    // Frames on the real clock (the server's clocks are real) until `done` holds or
    // `seconds` pass; false on a timeout.
    private boolean runUntil(KorvellModule m, double seconds, java.util.function.BooleanSupplier done) {
        long last = System.nanoTime();
        long end = last + (long) (seconds * 1e9);
        while (!done.getAsBoolean()) {
            long now = System.nanoTime();
            if (now > end) {
                return false;
            }
            int s = m.runFrame((now - last) / 1e9f);
            last = now;
            if (s != KorvellModule.OK) {
                check(false, "runFrame returned " + s);
                return false;
            }
            try {
                Thread.sleep(16);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return false;
            }
        }
        return true;
    }

    private int admin(String pathAndQuery) throws IOException {
        HttpURLConnection c = (HttpURLConnection) new URL("http://127.0.0.1:" + port + pathAndQuery).openConnection();
        c.setRequestMethod("POST");
        c.setDoOutput(true);
        c.getOutputStream().close();
        int code = c.getResponseCode();
        c.disconnect();
        return code;
    }

    private void match() throws Exception {
        // The first record the host gets makes its method throw: the module logs it and goes on.
        RecordingActivity activity = new RecordingActivity(logPath, 1);
        CountingDevice device = new CountingDevice();
        KorvellModule m = KorvellModule.create(activity, device, dataDir, configPath);
        reportDevice(m);
        status(m.installBots("ludo"), KorvellModule.OK, "installBots");
        String record = "{\"auth_token\":\"java-host-secret-token\",\"user_id\":\"java-user-1\","
            + "\"player_name\":\"" + PLAYER + "\",\"game_id\":\"JAVA0002\",\"game_type\":\"speed\","
            + "\"game_variant\":\"regular\",\"game_name\":\"ludo\",\"is_real\":true,\"appID\":\"42\","
            + "\"poolID\":\"pool-java\",\"poolName\":\"Java Pool\",\"bet_amount\":2,\"winning_amount\":3,"
            + "\"os_version\":\"Android 14\",\"device_name\":\"Java Host\",\"channel_name\":\"java\","
            + "\"parentapp_environment\":\"dev\",\"parentapp_versionnumber\":\"1.0.0\",\"device_id\":\"jvm-1\","
            + "\"isPracticeGame\":false,\"asset_bundle_path\":" + quote(packagePath) + ","
            + "\"asset_bundle_version\":1,\"player_count\":2,\"player_type\":\"regular\","
            + "\"number_of_winners\":1,\"isLogsEnabled\":true}";
        status(m.callFromPlatform(record), KorvellModule.OK, "callFromPlatform");

        check(runUntil(m, 40, () -> activity.countEvents("GAME_STARTED") == 1), "the match started");
        runUntil(m, 1.5, () -> false);
        status(m.applicationStateDidChange("didEnterBackground"), KorvellModule.OK, "didEnterBackground");
        runUntil(m, 1.0, () -> false);
        status(m.applicationStateDidChange("didBecomeActive"), KorvellModule.OK, "didBecomeActive");
        runUntil(m, 1.5, () -> false);

        // The network goes away (reported from the connectivity thread) and the server
        // drops the socket: the module waits without a word until the network is back.
        Thread connectivity = new Thread(() -> status(m.setReachability(KorvellModule.REACHABILITY_NONE),
                                                      KorvellModule.OK, "setReachability off (any thread)"));
        connectivity.start();
        connectivity.join();
        check(admin("/admin/drop?player=" + PLAYER) == 200, "the server dropped the socket");
        runUntil(m, 3.0, () -> false);
        check(activity.countEvents("RECONNECTION_API") == 0,
              "no reconnection request while the network is off: " + activity.countEvents("RECONNECTION_API"));
        status(m.setReachability(KorvellModule.REACHABILITY_CARRIER), KorvellModule.OK, "setReachability on");
        check(runUntil(m, 20, () -> activity.countEvents("RECONNECTION_API_SUCCESS") == 1), "reconnected");

        check(runUntil(m, 90, () -> !activity.ofType("result").isEmpty()), "the result record arrived");
        runUntil(m, 0.5, () -> false);
        check(activity.ofType("result").size() == 1, "one result record: " + activity.ofType("result"));
        check(activity.countEvents("RECONNECTION_API") == 1, "one reconnection request");
        check(activity.countEvents("GAME_RESULT") == 1, "one GAME_RESULT event");
        String first = "{\"type\":\"GameStatusEvent\",\"data\":{\"event_name\":\"CHECK_GAME_API\",\"game_name\":\"ludo\","
            + "\"appId\":\"42\",\"event_properties\":{\"game_name\":\"ludo\",\"player_name\":\"" + PLAYER + "\","
            + "\"game_id\":\"JAVA0002\",\"channel_name\":\"java\",\"device_name\":\"Java Host\","
            + "\"os_version\":\"Android 14\",\"asset_bundle_version\":1,\"nodeIP\":\"\",\"message\":\"\","
            + "\"entry_fee\":2,\"winning_amount\":3,\"no_of_players\":2,\"pool_id\":\"pool-java\","
            + "\"user_id\":\"java-user-1\",\"pool_name\":\"Java Pool\",\"player_type\":\"regular\","
            + "\"no_of_winners\":1}}}";
        check(!activity.records().isEmpty() && activity.records().get(0).equals(first),
              "the first record (whose delivery threw) is " + (activity.records().isEmpty() ? "none"
                                                                 : activity.records().get(0)));
        check(activity.records().stream().noneMatch(r -> r.contains("java-host-secret-token")),
              "no record carries the auth token");
        check(device.keepScreenOn().contains(true), "the screen was kept on: " + device.keepScreenOn());
        status(m.destroy(), KorvellModule.OK, "destroy");
        status(m.setReachability(KorvellModule.REACHABILITY_NONE), KorvellModule.DESTROYED,
               "setReachability after destroy");
        activity.close();
    }

    private static long residentKiB() throws IOException {
        for (String line : Files.readAllLines(Paths.get("/proc/self/status"))) {
            if (line.startsWith("VmRSS:")) {
                return Long.parseLong(line.replaceAll("[^0-9]", ""));
            }
        }
        return -1;
    }

    private static long heapUsed() {
        Runtime r = Runtime.getRuntime();
        for (int i = 0; i < 3; ++i) {
            System.gc();
        }
        return r.totalMemory() - r.freeMemory();
    }

    private void soak() throws Exception {
        RecordingActivity activity = new RecordingActivity(logPath, 0);
        KorvellModule m = KorvellModule.create(activity, null, dataDir, null);
        status(KorvellModule.interfaceVersion(), KorvellModule.INTERFACE_VERSION, "interfaceVersion");
        status(m.callFromPlatform(null), KorvellModule.INVALID_ARGUMENT, "callFromPlatform(null)");
        status(m.setReachability(7), KorvellModule.INVALID_ARGUMENT, "setReachability(7)");
        int[] fromThread = new int[2];
        Thread other = new Thread(() -> {
            fromThread[0] = m.runFrame(0.1f);
            fromThread[1] = m.pointerEvent(0, KorvellModule.POINTER_MOVE, 10, 10);
        });
        other.start();
        other.join();
        status(fromThread[0], KorvellModule.WRONG_THREAD, "runFrame from another thread");
        status(fromThread[1], KorvellModule.OK, "pointerEvent from another thread");
        try {
            KorvellModule.create(activity, null, dataDir, null);
            check(false, "a second module was created");
        } catch (IllegalStateException expected) {
            check(expected.getMessage().contains("a module exists already"), "second create: " + expected);
        }

        // A record with text outside ASCII and outside the BMP: it must arrive unchanged.
        String record = "{\"type\":\"GameStatusEvent\",\"data\":{\"event_name\":\"SOAK\",\"message\":"
            + "\"Caf\u00e9 \ud83c\udfb2 #7 \\\"quoted\\\"\"}}";
        activity.countOnly(record);
        status(SoakDriver.run(m, 1000, record), KorvellModule.OK, "warm-up run");
        long heapBefore = heapUsed();
        long rssBefore = residentKiB();
        status(SoakDriver.run(m, 10000, record), KorvellModule.OK, "long run");
        long heapAfter = heapUsed();
        long rssAfter = residentKiB();
        check(activity.expectedCount() == 11000 && activity.unexpectedCount() == 0,
              "records arrived whole: " + activity.expectedCount() + " equal, " + activity.unexpectedCount()
                  + " different");
        System.out.println("soak: heap " + heapBefore + " -> " + heapAfter + " bytes, RSS " + rssBefore + " -> "
                           + rssAfter + " KiB");
        // Leak bounds: keeping one record (about 150 bytes as a Java string, more as a
        // native copy) per frame would grow the heap by more than 1.5 MB and the process by
        // more than 1.5 MB over the 10,000 frames.
        check(heapAfter - heapBefore < 1_000_000, "Java heap grew by " + (heapAfter - heapBefore) + " bytes");
        check(rssAfter - rssBefore < 1024, "resident memory grew by " + (rssAfter - rssBefore) + " KiB");
        status(m.destroy(), KorvellModule.OK, "destroy");
        status(m.destroy(), KorvellModule.DESTROYED, "second destroy");
        activity.close();
    }
}
