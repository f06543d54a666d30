#pragma once

#include <QObject>

class MainWindow;

// For measuring memory: when ORVELLA_MEMORY_PROBE is set, the program signs in against the
// server named by ORVELLA_PROBE_SERVER, goes to Home and opens the point of sale, printing its
// resident and peak memory at each stop ("stage <name> rss_kb <n> hwm_kb <n>"), then prints one
// HTML document twice ("print first_ms <n> later_ms <n>") and quits. With ORVELLA_PROBE_SMAPS
// naming a folder, the process's mappings at each stop are copied there as <stage>.smaps.
class MemoryProbe final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MemoryProbe)
public:
    explicit MemoryProbe(MainWindow& window, QObject* parent = nullptr);
    static bool requested();
    // Points the library at the probe's server; called before the window is built.
    static void prepare();

    // Starts the walk on the next turn of the event loop.
    void start();

private:
    void run();
    void report(const QString& stage);

    MainWindow& m_window;
};
