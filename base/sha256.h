// SHA-256 (FIPS 180-4) of a whole buffer in memory: the installer checks
// the members of the package against the digests the build took of them.
#pragma once

#include <array>
#include <cstddef>

using Sha256Digest = std::array<unsigned char, 32>;

Sha256Digest sha256(const unsigned char* bytes, std::size_t count);
