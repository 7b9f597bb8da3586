#pragma once
// A save-file entry that cannot be read. The message says what is wrong with
// the entry; it never holds the password.
#include <stdexcept>
#include <string>

namespace engine {

class SaveFileError : public std::runtime_error {
public:
    enum class Reason {
        Missing,              // no entry under the key
        NotASaveEntry,        // not base64, too short or a foreign magic
        UnsupportedVersion,   // a layout version this build does not know
        BadParameters,        // key-derivation parameters beyond the caps
        WrongType,            // text asked for, a float stored, or the other way
        NotAuthentic,         // wrong password, or the bytes were changed
        KeyDerivationFailed,  // out of memory while deriving the key
        StoreUnreadable,      // the preference store could not be opened or read
    };

    SaveFileError(Reason reason, const std::string& message) : std::runtime_error(message), reason_(reason) {}
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

}  // namespace engine
