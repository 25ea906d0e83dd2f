// The name looked up on a thread of its own (the resolver may wait far longer than we may), then
// each address tried with a connection that does not block.
#include "register/reach.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <arpa/inet.h>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quorvex::register_ {

namespace {

// The texts of reaching the team register (the register's context).
class ReachTexts {
    Q_DECLARE_TR_FUNCTIONS(quorvex::register_::Register)
};

} // namespace

namespace {

using Clock = std::chrono::steady_clock;

// What the lookup found, shared with its thread, which may outlive the wait for it.
struct Lookup {
    // Guards the other fields: the resolver's thread writes them and the waiting caller reads
    // them.
    std::mutex mutex;
    std::condition_variable done;
    // What the wait asks after. A result stored before the caller begins to wait is still seen,
    // and a wake-up without a result is ignored.
    bool finished = false;
    int error = 0;
    std::vector<sockaddr_storage> addresses;
    // Runs beside addresses: lengths[i] is the size of addresses[i].
    std::vector<socklen_t> lengths;
};

// Seconds with their fraction: 1500 ms reads as 1.5, 2000 ms as 2.
QString timeWords(std::chrono::milliseconds time) {
    return ReachTexts::tr("no answer within %1 s").arg(double(time.count()) / 1000.0);
}

QString numeric(const sockaddr *address, socklen_t length) {
    char text[NI_MAXHOST] = {};
    if (::getnameinfo(address, length, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0)
        return {};
    return QString::fromLatin1(text);
}

} // namespace

// Both alternatives are QString, so each return picks its own by index: 0 is the address, 1 the
// reason for failure.
std::variant<QString, QString> reachWithin(const QString &host, int port,
                                           std::chrono::milliseconds time) {
    // One deadline for the lookup and all connections: with 3000 ms given and 1200 ms spent on the
    // name, the addresses share the remaining 1800 ms.
    const Clock::time_point deadline = Clock::now() + time;
    auto lookup = std::make_shared<Lookup>();
    const QByteArray name = host.toUtf8();
    const QByteArray service = QByteArray::number(port);
    // The captures are copies because the detached thread may still run after the caller has
    // returned; a reference to a local would dangle by then.
    std::thread([lookup, name, service] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        // Called before the mutex is taken. Were it held during the lookup, the caller's timed
        // wait could not get it back at the deadline and would hang as long as the resolver.
        const int error = ::getaddrinfo(name.constData(), service.constData(), &hints, &found);
        std::lock_guard lock(lookup->mutex);
        lookup->error = error;
        for (const addrinfo *entry = found; error == 0 && entry; entry = entry->ai_next) {
            sockaddr_storage address{};
            std::memcpy(&address, entry->ai_addr, entry->ai_addrlen);
            lookup->addresses.push_back(address);
            lookup->lengths.push_back(entry->ai_addrlen);
        }
        if (found)
            ::freeaddrinfo(found);
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();

    std::vector<sockaddr_storage> addresses;
    std::vector<socklen_t> lengths;
    {
        std::unique_lock lock(lookup->mutex);
        // False means the deadline passed with the lookup still unfinished; the thread then stores
        // its result in the shared Lookup, which goes with its last owner.
        if (!lookup->done.wait_until(lock, deadline, [&] { return lookup->finished; }))
            return std::variant<QString, QString>(std::in_place_index<1>, timeWords(time));
        if (lookup->error != 0)
            return std::variant<QString, QString>(
                std::in_place_index<1>, QString::fromLocal8Bit(::gai_strerror(lookup->error)));
        addresses = lookup->addresses;
        lengths = lookup->lengths;
    }

    // Stands if the lookup gave no address; each failed attempt below puts its own reason in its
    // place.
    QString why = timeWords(time);
    for (size_t i = 0; i < addresses.size(); ++i) {
        const auto *address = reinterpret_cast<const sockaddr *>(&addresses[i]);
        const int fd = ::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        // One address may fail here where another works, for instance when the system lacks its
        // family, so the next is tried.
        if (fd < 0) {
            why = QString::fromLocal8Bit(std::strerror(errno));
            continue;
        }
        int error = 0;
        if (::connect(fd, address, lengths[i]) != 0) {
            error = errno;
            // The connection is under way and poll() waits for its end. Immediate success or
            // another error needs no wait.
            if (error == EINPROGRESS) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                pollfd poller{fd, POLLOUT, 0};
                const int ready = left.count() > 0 ? ::poll(&poller, 1, int(left.count())) : 0;
                socklen_t size = sizeof error;
                // A socket also turns writable when its connection fails, so SO_ERROR has the
                // verdict: 0 for connected, else a code such as ECONNREFUSED. It also replaces the
                // EINPROGRESS still held in error.
                if (ready <= 0)
                    error = ETIMEDOUT;
                else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                    error = errno;
            }
        }
        ::close(fd);
        if (error == 0)
            return std::variant<QString, QString>(std::in_place_index<0>,
                                                  numeric(address, lengths[i]));
        why = error == ETIMEDOUT ? timeWords(time) : QString::fromLocal8Bit(std::strerror(error));
        if (Clock::now() >= deadline)
            break;
    }
    return std::variant<QString, QString>(std::in_place_index<1>, why);
}

} // namespace quorvex::register_
