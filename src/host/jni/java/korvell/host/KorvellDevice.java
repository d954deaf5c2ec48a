package korvell.host;

/** What the module asks of the device. Called on the thread that drives the module's frames. */
public interface KorvellDevice {
    /** One short vibration pulse; a stronger vibration is several pulses 0.02 s apart. */
    void vibrate();

    /** The game wants the screen kept on (true) or left to the system's sleep setting. */
    void setKeepScreenOn(boolean keepOn);
}
