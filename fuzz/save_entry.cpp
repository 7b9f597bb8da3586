// The encrypted entry of the save-file layer, as bytes: the input is the
// entry before its base64 (so mutations reach the header's fields), or,
// when its first byte is '=', the stored text itself (the rest, as is).
// Reading either gives the value or a SaveFileError, never anything else.
//
// Key derivation is the expensive step, not the parsing: inputs that ask
// for more than 2 passes or 64 KiB are skipped, so the fuzzer keeps its
// pace (the caps on those fields are still reached: 0 and 5 passes, or a
// memlimit beyond 256 MiB, are refused before any derivation).
#include <sodium.h>

#include <vector>

#include "engine/core/Prefs.h"
#include "engine/save/SaveFile.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

bool Costly(const std::string& bytes) {
    if (bytes.size() < 15) return false;
    auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::uint32_t ops = U32(p + 7), mem = U32(p + 11);
    bool refused = ops < 1 || ops > 4 || mem < 8 || mem > 256 * 1024;
    return !refused && (ops > 2 || mem > 64);
}

std::string Base64(const std::string& bytes) {
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating NUL
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    std::string input = fuzz::Text(data, size);
    std::string stored;
    if (!input.empty() && input[0] == '=') {
        stored = input.substr(1);
        std::vector<unsigned char> bin(stored.size() + 1);
        size_t len = 0;
        if (sodium_base642bin(bin.data(), bin.size(), stored.data(), stored.size(), nullptr, &len, nullptr,
                              sodium_base64_VARIANT_ORIGINAL) == 0 &&
            Costly(std::string(bin.begin(), bin.begin() + static_cast<std::ptrdiff_t>(len))))
            return 0;
    } else {
        if (Costly(input)) return 0;
        stored = Base64(input);
    }

    engine::Prefs::Batch batch;  // dropped: nothing reaches the disk
    engine::Prefs::SetString("entry", stored);
    engine::SaveSettings settings;
    settings.encrypt = true;
    settings.password = "fuzz";
    try {
        (void)engine::SaveFile::Load("entry", settings);
    } catch (const engine::SaveFileError&) {
    }
    try {
        (void)engine::SaveFile::LoadFloat("entry", settings);
    } catch (const engine::SaveFileError&) {
    }
    (void)engine::SaveFile::KeepCopy("entry", settings);
    return 0;
}
