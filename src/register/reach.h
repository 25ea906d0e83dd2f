// Whether a server answers on a TCP port within a time: the name looked up and the connection
// tried without blocking, so an unreachable team register costs a run no more than its time.
#pragma once

#include <QString>
#include <chrono>
#include <variant>

namespace quorvex::register_ {

// The numeric address that took a connection ("192.0.2.7", "::1"), or why none did within the
// time: the resolver's or the system's words, or that the time ran out.
std::variant<QString, QString> reachWithin(const QString &host, int port,
                                           std::chrono::milliseconds time);

} // namespace quorvex::register_
