// A pseudo-terminal pair standing in for the unit's serial cable.
#pragma once

#include <QString>

namespace quorvex::sim {

// The setup tool opens the slave end as its serial port; the simulator talks on the master end.
// The simulator keeps a descriptor of the slave open itself: otherwise the master would see a
// hang-up each time the tool closes the port, and the tool could not come back to it.
class PtyPair {
public:
    PtyPair() = default;
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    // Opens a new pair in raw mode at 9600 bit/s, 8N1; the master end does not block.
    bool open(QString *error);
    // Closes both ends: whoever has the slave open sees the line hang up.
    void close();
    // Closes the master end only: the line hangs up, the slave's path stays known.
    void hangUp();

    bool isOpen() const { return m_master >= 0; }
    int masterFd() const { return m_master; }
    QString slavePath() const { return m_slavePath; }
    // Bytes written to the master that the tool has not read yet.
    int unreadBytes() const;

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

} // namespace quorvex::sim
