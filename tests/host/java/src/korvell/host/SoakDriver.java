package korvell.host;

/**
 * The long run's driver, in the soak variant of the bridge library only: runs
 * {@code frames} frames inside one native call, each handing {@code record} to the host
 * through the module's outbound road, so a local reference kept per record would pile up
 * in that one native frame.
 */
final class SoakDriver {
    private SoakDriver() {}

    static int run(KorvellModule module, int frames, String record) {
        return run(module.handle(), frames, record);
    }

    private static native int run(long handle, int frames, String record);
}
