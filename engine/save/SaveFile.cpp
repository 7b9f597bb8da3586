/*
 * Turns text and floats into preference-store strings and back, either plain or as base64 of an
 * encrypted, authenticated record. A save runs the value through Encrypt, which gets its key from
 * WriteKey, and hands the text to Prefs. A load fetches the text with Stored and gives it to
 * Decrypt, which checks the header before asking KeyFor for the key. Both directions share one
 * process-wide cache of derived keys, and reaching it through Cache() is also what starts
 * libsodium. An entry that was loaded can thus decide the salt of later saves.
 */
#include "engine/save/SaveFile.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace engine {

namespace {

using Bytes = std::vector<unsigned char>;
using Reason = SaveFileError::Reason;

constexpr unsigned char kMagic[4] = {'Q', 'D', 'S', 'F'};
constexpr unsigned char kVersion = 1;
// The type codes are written into entries, so renumbering them would make existing saves fail with
// WrongType.
constexpr unsigned char kTypeText = 1;
constexpr unsigned char kTypeFloat = 2;
constexpr unsigned char kKdfArgon2id13 = 2;

constexpr size_t kSaltBytes = crypto_pwhash_SALTBYTES;                        // 16
constexpr size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;  // 24
constexpr size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;       // 16
constexpr size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;     // 32
// 15 = 4 magic + version + type + derivation id + 4 ops + 4 memory. The salt then fills bytes 15
// to 30, the nonce 31 to 54, and the ciphertext with its tag starts at 55.
constexpr size_t kSaltAt = 15;
constexpr size_t kNonceAt = kSaltAt + kSaltBytes;
constexpr size_t kHeaderBytes = kNonceAt + kNonceBytes;  // 55

// What a read accepts. The numbers come from the stored entry, so the caps bound the time and
// memory (256 MiB) one load can ask for.
constexpr uint32_t kMinOps = 1, kMaxOps = 4;
constexpr uint32_t kMinMemKiB = 8, kMaxMemKiB = 256 * 1024;
// The password ships with the game, so stretching it protects nothing: new
// entries take the least the derivation can cost (what that saves:
// docs/performance.md, "The save key").
constexpr uint32_t kWriteOps = crypto_pwhash_OPSLIMIT_MIN;
constexpr uint32_t kWriteMemKiB = crypto_pwhash_MEMLIMIT_MIN / 1024;

static_assert(kSaltBytes == 16 && kNonceBytes == 24 && kTagBytes == 16 && kHeaderBytes == 55);
// Write parameters outside the read limits would produce entries that Decrypt refuses.
static_assert(kWriteOps == 1 && kWriteMemKiB == 8 && kWriteOps >= kMinOps && kWriteMemKiB >= kMinMemKiB);

// One derived key with everything it was derived from. A hit needs the password digest, salt, ops
// and memKiB all to match.
struct CachedKey {
    std::array<unsigned char, 32> password{};  // keyed digest of the password
    std::array<unsigned char, kSaltBytes> salt{};
    uint32_t ops = 0, memKiB = 0;
    std::array<unsigned char, kKeyBytes> key{};
};

struct KeyCache {
    // Random for each process, so password digests can be compared only within one run and must
    // not be stored.
    std::array<unsigned char, crypto_generichash_KEYBYTES> digestKey{};
    std::deque<CachedKey> keys;  // most recently used first
    int derivations = 0;
    bool ready = false;
};

// The one way to the cache. ready is set last, so if sodium_init fails the next call tries again.
KeyCache& Cache() {
    static KeyCache c;
    if (!c.ready) {
        if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
        randombytes_buf(c.digestKey.data(), c.digestKey.size());
        c.ready = true;
    }
    return c;
}

std::array<unsigned char, 32> PasswordDigest(const std::string& password) {
    auto& c = Cache();
    std::array<unsigned char, 32> d{};
    crypto_generichash(d.data(), d.size(), reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                       c.digestKey.data(), c.digestKey.size());
    return d;
}

void Touch(std::deque<CachedKey>::iterator it) {
    auto& keys = Cache().keys;
    if (it == keys.begin()) return;
    // Copied out before the erase, which ends the element's life. Iterators and references into
    // the deque are stale afterwards, so callers go back to keys.front().
    CachedKey k = *it;
    keys.erase(it);
    keys.push_front(k);
}

// The key for password, salt and parameters: cached, or derived and cached.
const CachedKey& KeyFor(const std::string& password, const unsigned char* salt, uint32_t ops, uint32_t memKiB,
                        const std::string& what) {
    // The returned reference points into the cache. Use it before the next KeyFor or ForgetKeys,
    // which may move, evict or clear the entry.
    auto& c = Cache();
    auto digest = PasswordDigest(password);
    auto it = std::find_if(c.keys.begin(), c.keys.end(), [&](const CachedKey& k) {
        return k.password == digest && k.ops == ops && k.memKiB == memKiB &&
               std::memcmp(k.salt.data(), salt, kSaltBytes) == 0;
    });
    if (it != c.keys.end()) {
        Touch(it);
        return c.keys.front();
    }
    CachedKey k;
    k.password = digest;
    std::memcpy(k.salt.data(), salt, kSaltBytes);
    k.ops = ops;
    k.memKiB = memKiB;
    // Memory is kept in KiB but passed in bytes: 8 becomes 8192. On failure nothing is cached or
    // counted.
    if (crypto_pwhash(k.key.data(), k.key.size(), password.data(), password.size(), salt, ops,
                      static_cast<size_t>(memKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        sodium_memzero(k.key.data(), k.key.size());
        throw SaveFileError(Reason::KeyDerivationFailed, "Could not derive the key for " + what + " (out of memory)");
    }
    ++c.derivations;
    c.keys.push_front(k);
    sodium_memzero(k.key.data(), k.key.size());
    // The deque holds at most 8 keys. A ninth goes in at the front, and the least recently used
    // one at the back is wiped and dropped.
    while (c.keys.size() > 8) {
        sodium_memzero(c.keys.back().key.data(), kKeyBytes);
        c.keys.pop_back();
    }
    return c.keys.front();
}

// The key new writes use: the salt of the most recently used key for this
// password at the write parameters, else a fresh salt.
const CachedKey& WriteKey(const std::string& password, const std::string& what) {
    auto& c = Cache();
    auto digest = PasswordDigest(password);
    std::array<unsigned char, kSaltBytes> salt{};
    // The deque runs from newest to oldest use, so the first match is the latest. Reusing its salt
    // lets KeyFor find the key again and skip a derivation; entries sharing a key still differ by
    // the random nonce Encrypt draws.
    auto it = std::find_if(c.keys.begin(), c.keys.end(), [&](const CachedKey& k) {
        return k.password == digest && k.ops == kWriteOps && k.memKiB == kWriteMemKiB;
    });
    if (it != c.keys.end())
        salt = it->salt;
    else
        randombytes_buf(salt.data(), salt.size());
    return KeyFor(password, salt.data(), kWriteOps, kWriteMemKiB, what);
}

// Lowest byte first whatever the machine's own order, so saves read the same everywhere: 256 is
// stored as 0, 1, 0, 0.
void PutU32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint32_t GetU32(const unsigned char* p) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}

std::string ToBase64(const Bytes& b) {
    std::string out(sodium_base64_ENCODED_LEN(b.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), b.data(), b.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts a closing NUL, which must not reach the store: 71 bytes need a
    // buffer of 97 and leave 96 characters.
    out.resize(std::strlen(out.c_str()));
    return out;
}

bool FromBase64(const std::string& text, Bytes& out) {
    // Room for the longest result, also when the length is no multiple of 4: 96 characters get 75
    // bytes, of which at most 72 are used.
    out.resize(text.size() / 4 * 3 + 3);
    size_t len = 0;
    const char* end = nullptr;
    // Given an end pointer, the decoder stops at a foreign character and still reports success, so
    // the comparison with the text's end is what refuses trailing junk. Empty text passes with no
    // bytes; Decrypt's size check catches it.
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &len, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return false;
    out.resize(len);
    return true;
}

std::string Describe(const std::string& key, const SaveSettings& s) {
    std::string d = "save entry '" + key + "'";
    if (!s.tag.empty()) d += " (" + s.tag + ")";
    return d;
}

std::string Encrypt(const std::string& key, unsigned char type, const unsigned char* value, size_t n,
                    const SaveSettings& s) {
    const CachedKey& k = WriteKey(s.password, Describe(key, s));
    // An empty text still takes 71 bytes: 55 of header and 16 of tag.
    Bytes b(kHeaderBytes + n + kTagBytes);
    std::memcpy(b.data(), kMagic, 4);
    b[4] = kVersion;
    b[5] = type;
    b[6] = kKdfArgon2id13;
    PutU32(&b[7], k.ops);
    PutU32(&b[11], k.memKiB);
    std::memcpy(&b[kSaltAt], k.salt.data(), kSaltBytes);
    randombytes_buf(&b[kNonceAt], kNonceBytes);
    unsigned long long clen = 0;
    // The whole header goes in as additional data: it stays readable but is covered by the tag. It
    // must be complete, nonce included, before this call, since Decrypt authenticates the same 55
    // bytes.
    crypto_aead_xchacha20poly1305_ietf_encrypt(&b[kHeaderBytes], &clen, value, n, b.data(), kHeaderBytes, nullptr,
                                               &b[kNonceAt], k.key.data());
    return ToBase64(b);
}

Bytes Decrypt(const std::string& key, unsigned char type, const std::string& stored, const SaveSettings& s) {
    std::string what = Describe(key, s);
    Bytes b;
    // At least 5 bytes, so that the magic and the version at b[4] can be read.
    if (!FromBase64(stored, b) || b.size() < 5 || std::memcmp(b.data(), kMagic, 4) != 0)
        throw SaveFileError(Reason::NotASaveEntry, "The " + what + " is not an encrypted save entry");
    // Tested before the full length, because another version may have a shorter header and should
    // be reported as a version, not as cut short.
    if (b[4] != kVersion)
        throw SaveFileError(Reason::UnsupportedVersion, "The " + what + " has layout version " + std::to_string(b[4]) +
                                                            ", which this build cannot read");
    // Every fixed offset below relies on this check, and so does the subtraction that sizes plain,
    // which would wrap around on a shorter entry.
    if (b.size() < kHeaderBytes + kTagBytes)
        throw SaveFileError(Reason::NotASaveEntry, "The " + what + " is cut short");
    if (b[6] != kKdfArgon2id13)
        throw SaveFileError(Reason::BadParameters, "The " + what + " names an unknown key derivation");
    uint32_t ops = GetU32(&b[7]), mem = GetU32(&b[11]);
    if (ops < kMinOps || ops > kMaxOps || mem < kMinMemKiB || mem > kMaxMemKiB)
        throw SaveFileError(Reason::BadParameters, "The " + what + " asks for key-derivation limits beyond the caps (" +
                                                       std::to_string(ops) + " passes, " + std::to_string(mem) +
                                                       " KiB)");
    // The header is not authenticated yet, so a changed type byte is reported here as WrongType,
    // not as NotAuthentic. Checking now also spares a derivation for an entry that would be
    // refused anyway.
    if (b[5] != type)
        throw SaveFileError(Reason::WrongType, "The " + what + " holds " + (b[5] == kTypeText ? "text" : "no text") +
                                                   ", not the " + (type == kTypeText ? "text" : "float") +
                                                   " asked for");
    const CachedKey& k = KeyFor(s.password, &b[kSaltAt], ops, mem, what);
    Bytes plain(b.size() - kHeaderBytes - kTagBytes);
    unsigned long long plen = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &plen, nullptr, &b[kHeaderBytes],
                                                   b.size() - kHeaderBytes, b.data(), kHeaderBytes, &b[kNonceAt],
                                                   k.key.data()) != 0)
        throw SaveFileError(Reason::NotAuthentic,
                            "The " + what + " could not be decrypted: wrong password, or its bytes were changed");
    plain.resize(plen);
    return plain;
}

const char* TypeName(Prefs::ValueType type) {
    switch (type) {
        case Prefs::ValueType::Integer: return "an integer";
        case Prefs::ValueType::Real: return "a real number";
        case Prefs::ValueType::Null: return "a null";
        case Prefs::ValueType::Text: break;
    }
    return "text";
}

// What a backup of a stored value is named after: a string's bytes, or for
// a value of another type its type and text (which no string can be, as
// they start with a NUL byte).
std::string BackupBasis(const std::string& bytes, Prefs::ValueType type) {
    // The integer 42 gives a NUL byte and "an integer 42", so its backup name differs from that of
    // the string "42".
    if (type == Prefs::ValueType::Text) return bytes;
    return std::string(1, '\0') + TypeName(type) + " " + bytes;
}

// Fetches the text for both loads. Absent and Failed throw different reasons, so a caller that
// starts anew on Missing does not do so when the store merely failed to answer.
std::string Stored(const std::string& key, const SaveSettings& s) {
    std::string stored;
    Prefs::ValueType type = Prefs::ValueType::Text;
    switch (Prefs::ReadAny(key, stored, type)) {
        case Prefs::ReadStatus::Found:
            if (type == Prefs::ValueType::Text) return stored;
            // Another program wrote it: not a save, and not nothing either.
            throw SaveFileError(Reason::NotASaveEntry,
                                "The " + Describe(key, s) + " holds " + TypeName(type) + ", not a save entry");
        case Prefs::ReadStatus::Absent: throw SaveFileError(Reason::Missing, "There is no " + Describe(key, s));
        case Prefs::ReadStatus::Failed: break;
    }
    throw SaveFileError(Reason::StoreUnreadable,
                        "The " + Describe(key, s) + " could not be read: the preference store did not answer");
}

}  // namespace

bool SaveFile::Save(const std::string& key, const std::string& value, const SaveSettings& s) {
    if (!s.encrypt) return Prefs::SetString(key, value);
    // Encrypt runs before SetString is entered, so if it throws, the old entry is untouched.
    return Prefs::SetString(
        key, Encrypt(key, kTypeText, reinterpret_cast<const unsigned char*>(value.data()), value.size(), s));
}

bool SaveFile::Save(const std::string& key, float value, const SaveSettings& s) {
    if (!s.encrypt) {
        char buf[32];
        // Writes the shortest text that reads back to the same float, independent of the locale.
        // There is no closing NUL, so the length comes from r.ptr.
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        return Prefs::SetString(key, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    }
    uint32_t bits = 0;
    // The bit pattern is stored, not a rounded text: 1.0f is 0x3F800000, kept as 00 00 80 3F.
    std::memcpy(&bits, &value, 4);
    unsigned char le[4];
    PutU32(le, bits);
    return Prefs::SetString(key, Encrypt(key, kTypeFloat, le, 4, s));
}

std::string SaveFile::Load(const std::string& key, const SaveSettings& s) {
    std::string stored = Stored(key, s);
    // The settings must match those of the save. With encrypt off, whatever text is stored is
    // returned without a check.
    if (!s.encrypt) return stored;
    Bytes plain = Decrypt(key, kTypeText, stored, s);
    return std::string(plain.begin(), plain.end());
}

float SaveFile::LoadFloat(const std::string& key, const SaveSettings& s) {
    std::string stored = Stored(key, s);
    if (!s.encrypt) {
        float v = 0;
        auto r = std::from_chars(stored.data(), stored.data() + stored.size(), v);
        // The whole text must be one number in float range: empty text, "1.5x", " 1.5" and "1e99"
        // are all refused.
        if (r.ec != std::errc() || r.ptr != stored.data() + stored.size())
            throw SaveFileError(Reason::WrongType, "The " + Describe(key, s) + " is not a number");
        return v;
    }
    Bytes plain = Decrypt(key, kTypeFloat, stored, s);
    if (plain.size() != 4) throw SaveFileError(Reason::WrongType, "The " + Describe(key, s) + " is not a float");
    uint32_t bits = GetU32(plain.data());
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

// Nothing is decrypted here, so true does not promise that Load will succeed.
bool SaveFile::Exists(const std::string& key, const SaveSettings&) { return Prefs::HasKey(key); }

std::string SaveFile::KeepCopy(const std::string& key, const SaveSettings& s) {
    std::string raw, held;
    Prefs::ValueType type = Prefs::ValueType::Text, heldType = Prefs::ValueType::Text;
    // An absent key and a store that failed both end here, without a log line.
    if (Prefs::ReadAny(key, raw, type) != Prefs::ReadStatus::Found) return {};
    std::string target = BackupKey(key, BackupBasis(raw, type));
    auto there = Prefs::ReadAny(target, held, heldType);
    if (there == Prefs::ReadStatus::Found) return target;  // the same value, kept before
    // A failed look is not taken for an absent backup; the copy goes ahead only when the target is
    // known to be free.
    if (there == Prefs::ReadStatus::Failed) {
        Log::Error("Could not keep a copy of the " + Describe(key, s));
        return {};
    }
    // raw is text even for an integer and serves only to name the target; the store itself copies
    // the value.
    if (!Prefs::CopyValue(key, target)) {
        Log::Error("Could not keep a copy of the " + Describe(key, s));
        return {};
    }
    return target;
}

std::string SaveFile::BackupKey(const std::string& key, std::string_view raw) {
    Cache();  // libsodium is started
    unsigned char hash[8];
    // Unkeyed, unlike PasswordDigest, so the name is the same in every run. The 8 hash bytes make
    // 16 hex digits, plus a NUL in hex.
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(raw.data()), raw.size(), nullptr, 0);
    char hex[2 * sizeof hash + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return key + ".unreadable-" + hex;
}

// Cache hits and failed derivations do not count, and ForgetKeys does not reset the number.
int SaveFile::KeyDerivations() { return Cache().derivations; }

void SaveFile::ForgetKeys() {
    auto& c = Cache();
    // Wiped first, since clear() releases the memory without overwriting it. The next encrypted
    // save then finds no salt to reuse and draws a fresh one.
    for (auto& k : c.keys) sodium_memzero(k.key.data(), kKeyBytes);
    c.keys.clear();
}

}  // namespace engine
