// Content packages come from downloaded files: any bytes must give a package or a clear
// error, never a crash, a hang or an unbounded allocation. Each input is tried as a whole
// file and, sealed with its own checksum, as a package body (so the structure parser is
// reached, not only the checksum check).
#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/scene/ContentPackage.h"

namespace {

void Check(std::span<const std::uint8_t> bytes) {
    using Korvell::Engine::ContentPackage;
    const auto result = ContentPackage::Parse(bytes);
    if (result) {
        // A package that parses writes back to the same bytes.
        const auto again = result.package->Serialize();
        if (again.size() != bytes.size() || std::memcmp(again.data(), bytes.data(), bytes.size()) != 0) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Check({data, size});
    std::vector<std::uint8_t> sealed(data, data + size);
    std::uint8_t digest[32];
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest, &length, EVP_sha256(), nullptr) == 1 && length == 32) {
        sealed.insert(sealed.end(), digest, digest + 32);
        Check(sealed);
    }
    return 0;
}
