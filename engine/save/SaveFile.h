#pragma once
// The save-file layer: named entries of text or 32-bit floats, kept in the
// preference store under the entry's key, optionally encrypted.
//
// Keys and entries are stored as SQLite BLOBs of their bytes (the
// preference store's strings), never as TEXT.
//
// Plain entries (encrypt off) are the preference store's string under the
// key: the text itself, or the float as its shortest decimal text.
//
// Encrypted entries are the preference store's string under the key holding
// standard base64 (RFC 4648 alphabet with '=' padding, no line breaks) of
// these bytes:
//
//   offset size field
//        0    4 magic, the ASCII bytes "QDSF"
//        4    1 layout version, 1
//        5    1 value type: 1 = text (its UTF-8 bytes), 2 = 32-bit float
//               (IEEE 754, little-endian, 4 bytes)
//        6    1 key derivation: 2 = Argon2id version 1.3
//        7    4 Argon2id opslimit (passes), unsigned little-endian
//       11    4 Argon2id memlimit in KiB, unsigned little-endian
//       15   16 salt
//       31   24 nonce
//       55    n ciphertext of the n value bytes
//     55+n   16 Poly1305 tag
//
// Key: 32 bytes = Argon2id(password, salt, opslimit, memlimit * 1024), as
// libsodium's crypto_pwhash with crypto_pwhash_ALG_ARGON2ID13. Cipher:
// XChaCha20-Poly1305 (IETF), crypto_aead_xchacha20poly1305_ietf, with the
// 55 header bytes (offsets 0 to 54) as additional data, so a changed header
// fails like a changed ciphertext. Every write draws a fresh random nonce.
// New entries use the least limits, opslimit 1 and 8 KiB: the password
// ships with the game, so a costly derivation would protect nothing. (Builds
// before wrote opslimit 2 and 64 MiB; such entries read with their own.)
//
// Reading checks the magic and the version before any key derivation, and
// refuses opslimit outside 1..4 and memlimit outside 8 KiB..256 MiB. The key
// is derived once per process for a password, salt and parameters, and
// cached. Writes reuse the salt of the most recently used key for the same
// password at the write limits, so a process that read an entry written
// with those limits derives no second key. An entry read with other limits
// is rewritten with a fresh salt and the current limits: one more
// derivation, once per process (the cached key serves every later write).
//
// The password comes from the caller's settings and is never logged. The
// game's save store takes it from the setting "savePassword", where the
// environment variable QUADRELLE_SAVE_PASSWORD wins over the settings file
// and an empty one is ignored (with a warning); with no usable password the
// store commits nothing.
#include <string>
#include <string_view>

#include "engine/save/SaveFileError.h"
#include "engine/save/SaveSettings.h"

namespace engine {

class SaveFile {
public:
    // Throw SaveFileError when the key cannot be derived; a failed write
    // to the preference store is logged and reported by the result.
    static bool Save(const std::string& key, const std::string& value, const SaveSettings& settings);
    static bool Save(const std::string& key, float value, const SaveSettings& settings);

    // Throw SaveFileError when the entry is missing or cannot be read (a
    // value of another type than a string is NotASaveEntry, never Missing).
    static std::string Load(const std::string& key, const SaveSettings& settings);
    static float LoadFloat(const std::string& key, const SaveSettings& settings);

    static bool Exists(const std::string& key, const SaveSettings& settings);

    // Copies the stored entry, as it is (of whatever type another program
    // stored), to "<key>.unreadable-<16 hex digits of its BLAKE2b hash>", so
    // that an entry that cannot be read is kept when the key is written anew.
    // A value that is not a string is hashed as a NUL byte, its type ("an
    // integer", "a real number", "a null"), a space and its decimal text.
    // The same entry always gets the same backup key, so copying it again
    // adds nothing. Returns the backup key, or empty text when there was
    // nothing to copy or the copy failed.
    static std::string KeepCopy(const std::string& key, const SaveSettings& settings);

    // The backup key for raw, the unreadable form of what is kept under key:
    // "<key>.unreadable-<16 hex digits of raw's BLAKE2b hash>". Everything
    // that keeps a copy of text it could not read names it this way.
    static std::string BackupKey(const std::string& key, std::string_view raw);

    // How many keys this process has derived, and forgetting them (tests,
    // benchmarks).
    static int KeyDerivations();
    static void ForgetKeys();
};

}  // namespace engine
