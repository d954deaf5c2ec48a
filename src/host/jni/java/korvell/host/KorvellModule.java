package korvell.host;

/**
 * The game module inside a Java host. The thread that calls {@link #create} is the
 * module's main thread: every method is called there, except {@link #setReachability},
 * {@link #pointerEvent} and {@link #requestStop}, which any thread may call. Records, the
 * vibration pulses and the keep-screen-on wishes are delivered on the main thread, from
 * inside the call that caused them (mostly {@link #runFrame}).
 *
 * <p>Methods return the C interface's status ({@link #OK} or a refusal); none throws. After
 * {@link #close} every call returns {@link #DESTROYED}.
 */
public final class KorvellModule implements AutoCloseable {
    public static final int OK = 0;
    public static final int INVALID_ARGUMENT = 1;
    public static final int FAILED = 2;
    public static final int WRONG_THREAD = 3;
    public static final int DESTROYED = 4;
    public static final int BUSY = 5;
    public static final int BAD_JSON = 6;

    public static final int REACHABILITY_NONE = 0;
    public static final int REACHABILITY_CARRIER = 1;
    public static final int REACHABILITY_LOCAL_NETWORK = 2;

    public static final int POINTER_DOWN = 0;
    public static final int POINTER_MOVE = 1;
    public static final int POINTER_UP = 2;
    public static final int POINTER_CANCEL = 3;

    public static final int ORIENTATION_PORTRAIT = 0;
    public static final int ORIENTATION_PORTRAIT_UPSIDE_DOWN = 1;
    public static final int ORIENTATION_LANDSCAPE_LEFT = 2;
    public static final int ORIENTATION_LANDSCAPE_RIGHT = 3;

    /** The interface version this class was written for. */
    public static final int INTERFACE_VERSION = 2;

    static {
        // A host may name the library file itself (tests do); otherwise it is found on
        // java.library.path.
        String file = System.getProperty("korvell.library");
        if (file != null && !file.isEmpty()) {
            System.load(file);
        } else {
            System.loadLibrary("korvell_jni");
        }
    }

    private final long handle;

    private KorvellModule(long handle) {
        this.handle = handle;
    }

    /** The interface version of the loaded library. */
    public static int interfaceVersion() {
        return nativeInterfaceVersion();
    }

    /**
     * Creates the module. {@code activity} is any object with a public
     * {@code void callParentAppNativeMethod(String)}, which receives every record the
     * module sends. {@code device} may be null. {@code dataDir} is the app's persistent
     * data folder; {@code sceneContentPath} replaces the shipped scene content (null: shipped).
     *
     * @throws IllegalStateException when the library is of another interface version or
     *     the module cannot be created (one module per process)
     * @throws NoSuchMethodError when the activity has no callParentAppNativeMethod(String)
     */
    public static KorvellModule create(Object activity, KorvellDevice device, String dataDir,
                                       String sceneContentPath) {
        int version = nativeInterfaceVersion();
        if (version != INTERFACE_VERSION) {
            throw new IllegalStateException(
                "the Korvell library has interface version " + version + ", not " + INTERFACE_VERSION);
        }
        return new KorvellModule(nativeCreate(activity, device, dataDir, sceneContentPath));
    }

    /** The launch record (JSON), once per launch. */
    public int callFromPlatform(String data) {
        return nativeCallFromPlatform(handle, data);
    }

    /** "didEnterBackground", "willEnterForeground", "didBecomeActive" or "willResignActive". */
    public int applicationStateDidChange(String applicationState) {
        return nativeApplicationStateDidChange(handle, applicationState);
    }

    /** One frame that advances the module's clock by {@code deltaSeconds}. */
    public int runFrame(float deltaSeconds) {
        return nativeRunFrame(handle, deltaSeconds);
    }

    /** Frames on the real clock until {@link #requestStop} or {@code maxSeconds} (<= 0: no limit). */
    public int runLoop(int framesPerSecond, double maxSeconds) {
        return nativeRunLoop(handle, framesPerSecond, maxSeconds);
    }

    /** Ends {@link #runLoop} after its current frame. Any thread. */
    public int requestStop() {
        return nativeRequestStop(handle);
    }

    /** The device's network, one of the REACHABILITY values. Any thread. */
    public int setReachability(int reachability) {
        return nativeSetReachability(handle, reachability);
    }

    /** A touch in screen pixels, origin at the top left (as MotionEvent reports it). Any thread. */
    public int pointerEvent(int pointerId, int phase, float x, float y) {
        return nativePointerEvent(handle, pointerId, phase, x, y);
    }

    public int setScreenSize(int width, int height) {
        return nativeSetScreenSize(handle, width, height);
    }

    /** The unsafe strips at the screen's edges, in pixels. */
    public int setSafeAreaInsets(int left, int top, int right, int bottom) {
        return nativeSetSafeAreaInsets(handle, left, top, right, bottom);
    }

    public int setOrientation(int orientation) {
        return nativeSetOrientation(handle, orientation);
    }

    /** Development hosts and tests: the game's bot plays the local seat of later launches. */
    public int installBots(String gameName) {
        return nativeInstallBots(handle, gameName);
    }

    /** Closes the module; later calls return {@link #DESTROYED}. */
    public int destroy() {
        return nativeDestroy(handle);
    }

    @Override
    public void close() {
        destroy();
    }

    long handle() {
        return handle;
    }

    private static native int nativeInterfaceVersion();
    private static native long nativeCreate(Object activity, KorvellDevice device, String dataDir,
                                            String sceneContentPath);
    private static native int nativeCallFromPlatform(long handle, String data);
    private static native int nativeApplicationStateDidChange(long handle, String state);
    private static native int nativeRunFrame(long handle, float deltaSeconds);
    private static native int nativeRunLoop(long handle, int framesPerSecond, double maxSeconds);
    private static native int nativeRequestStop(long handle);
    private static native int nativeSetReachability(long handle, int reachability);
    private static native int nativePointerEvent(long handle, int pointerId, int phase, float x, float y);
    private static native int nativeSetScreenSize(long handle, int width, int height);
    private static native int nativeSetSafeAreaInsets(long handle, int left, int top, int right, int bottom);
    private static native int nativeSetOrientation(long handle, int orientation);
    private static native int nativeInstallBots(long handle, String gameName);
    private static native int nativeDestroy(long handle);
}
