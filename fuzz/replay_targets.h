// The fuzz targets that the replay program runs, each by its name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

using FuzzTarget = int (*)(const uint8_t *data, size_t size);

const std::map<std::string, FuzzTarget> &fuzzTargets();
