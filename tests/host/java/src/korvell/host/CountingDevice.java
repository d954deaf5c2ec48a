package korvell.host;

import java.util.ArrayList;
import java.util.List;

/** The test host's device: counts vibration pulses and keeps the keep-screen-on wishes. */
public final class CountingDevice implements KorvellDevice {
    private int vibrations;
    private final List<Boolean> keepScreenOn = new ArrayList<>();

    @Override
    public void vibrate() {
        ++vibrations;
    }

    @Override
    public void setKeepScreenOn(boolean keepOn) {
        keepScreenOn.add(keepOn);
    }

    public int vibrations() {
        return vibrations;
    }

    public List<Boolean> keepScreenOn() {
        return keepScreenOn;
    }
}
