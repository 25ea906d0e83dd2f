// Fuzz target: any bytes as a site profile. The reader never crashes, and what it accepts it
// writes back in its own order and reads again to the same profile, whose file is then the same
// bytes again: a profile opened, saved and opened again is the profile the technician had.
#include "profile/profile.h"
#include "profile/profile_file.h"
#include "require.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace quorvex;

const QString FileName = QStringLiteral("site.profile");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const profile::ReadResult first = profile::readProfile(bytes, FileName);
    if (const auto *error = std::get_if<profile::ProfileError>(&first)) {
        // A refusal names the file and stays one readable line, however long the input.
        require(error->message.startsWith(FileName));
        require(!error->message.contains(u'\n') && !error->message.contains(u'\r'));
        require(error->message.size() < 4096);
        return 0;
    }
    const profile::Profile &accepted = std::get<profile::Profile>(first);
    require(!profile::validateProfile(accepted).has_value());

    const QByteArray written = profile::writeProfile(accepted);
    const profile::ReadResult second = profile::readProfile(written, FileName);
    require(std::holds_alternative<profile::Profile>(second));
    require(std::get<profile::Profile>(second) == accepted);
    require(profile::writeProfile(std::get<profile::Profile>(second)) == written);
    return 0;
}
