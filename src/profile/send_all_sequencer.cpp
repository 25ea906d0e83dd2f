// The send-all sequencer.
#include "profile/send_all_sequencer.h"

namespace quorvex::profile {

QString SendAllResult::summary() const {
    return {};
}
SendAllEffects SendAllSequencer::start(const QList<NamedCommand> &commands) {
    m_commands = commands;
    return {};
}
SendAllEffects SendAllSequencer::received(const QByteArray &) {
    return {};
}
SendAllEffects SendAllSequencer::quiet() {
    return {};
}
SendAllEffects SendAllSequencer::timedOut() {
    return {};
}
SendAllEffects SendAllSequencer::stop() {
    return {};
}
QString SendAllSequencer::progressText() const {
    return {};
}
SendAllEffects SendAllSequencer::sendCurrent() {
    return {};
}
SendAllEffects SendAllSequencer::next() {
    return {};
}
SendAllEffects SendAllSequencer::finish(bool) {
    return {};
}

} // namespace quorvex::profile
