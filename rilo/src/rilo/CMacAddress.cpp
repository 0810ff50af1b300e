#include "rilo/CMacAddress.h"

#include <cstring>

#include "rilo/CException.h"
#include "rilo/CStringFormat.h"
#include "rilo/CStringTokenizerEnum.h"
#include "rilo/hexText.h"

namespace rilo {

namespace {

[[noreturn]] void refuse(const String& text) {
    CStringFormat message(String::lit("Could not parse mac address '%s'"));
    message << text;
    throw CException(message.toString(), String());
}

// One byte from two hexadecimal digits at p; false for anything else.
bool readPair(const IString* text, IString::Position& p, uint8_t& out) {
    int hi = hexDigitValue(text->nextChar(p));
    int lo = hexDigitValue(text->nextChar(p));
    if (hi < 0 || lo < 0) return false;
    out = static_cast<uint8_t>(hi * 16 + lo);
    return true;
}

} // namespace

CMacAddress::CMacAddress(const uint8_t* record) {
    std::memcpy(address, record, sizeof(address));
}

CMacAddress::CMacAddress(const String& text) {
    std::memset(address, 0, sizeof(address));
    int length = text.length();
    if (length == 17) {
        uint32_t separator;
        if (text->find(static_cast<uint32_t>('-'), 0) != IString::npos) separator = '-';
        else if (text->find(static_cast<uint32_t>(':'), 0) != IString::npos) separator = ':';
        else refuse(text);
        CStringTokenizerEnum pieces(text, static_cast<wchar_t>(separator));
        int count = 0;
        while (pieces.hasMore()) {
            String piece = pieces.next();
            IString::Position p = IString::start();
            if (count == 6 || piece.length() != 2 || !readPair(piece.get(), p, address[count])) refuse(text);
            ++count;
        }
        if (count != 6) refuse(text);
    } else if (length == 12) {
        IString::Position p = IString::start();
        for (int i = 0; i < 6; ++i) {
            if (!readPair(text.get(), p, address[i])) refuse(text);
        }
    } else {
        refuse(text);
    }
}

CMacAddress::CMacAddress(const CMacAddress& other) : CObject(other) {
    std::memcpy(address, other.address, sizeof(address));
}

CMacAddress& CMacAddress::operator=(const CMacAddress& other) {
    std::memcpy(address, other.address, sizeof(address));
    return *this;
}

String CMacAddress::toString() const {
    CStringFormat text(String::lit("%.2X-%.2X-%.2X-%.2X-%.2X-%.2X"));
    for (int i = 0; i < 6; ++i) text << static_cast<unsigned int>(address[i]);
    return text.toString();
}

} // namespace rilo
