package korvell.host;

import java.io.FileWriter;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.util.ArrayList;
import java.util.List;

/**
 * The host activity of the test host: keeps every record the module sends, writes each
 * to the host log (one a line) and can be told to throw from its method, as a faulty
 * host would, to show that the module goes on.
 */
public final class RecordingActivity {
    private final List<String> records = new ArrayList<>();
    private final List<String> threads = new ArrayList<>();
    private final FileWriter log;
    private int throwsLeft;
    private String expected;
    private int expectedCount;
    private int unexpectedCount;

    public RecordingActivity(String logPath, int throwOnFirst) throws IOException {
        this.log = new FileWriter(logPath, false);
        this.throwsLeft = throwOnFirst;
    }

    /** Called by the module for every record, by name, as on the platform's activity. */
    public void callParentAppNativeMethod(String data) {
        if (expected != null) {
            // The long run keeps nothing, so that its memory shows only the bridge's.
            if (expected.equals(data)) {
                ++expectedCount;
            } else {
                ++unexpectedCount;
            }
            return;
        }
        records.add(data);
        threads.add(Thread.currentThread().getName());
        try {
            log.write(data);
            log.write('\n');
            log.flush();
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
        if (throwsLeft > 0) {
            --throwsLeft;
            throw new IllegalStateException("host fault on purpose");
        }
    }

    /** From now on records are only compared with {@code text} and counted, not kept. */
    public void countOnly(String text) {
        expected = text;
    }

    public int expectedCount() {
        return expectedCount;
    }

    public int unexpectedCount() {
        return unexpectedCount;
    }

    public List<String> records() {
        return records;
    }

    /** The name of the thread each record arrived on. */
    public List<String> threads() {
        return threads;
    }

    /** Records whose type is {@code type}. */
    public List<String> ofType(String type) {
        List<String> out = new ArrayList<>();
        for (String r : records) {
            if (r.startsWith("{\"type\":\"" + type + "\"")) {
                out.add(r);
            }
        }
        return out;
    }

    /** Status events named {@code eventName}. */
    public int countEvents(String eventName) {
        int n = 0;
        for (String r : ofType("GameStatusEvent")) {
            if (r.contains("\"event_name\":\"" + eventName + "\"")) {
                ++n;
            }
        }
        return n;
    }

    public void close() throws IOException {
        log.close();
    }
}
