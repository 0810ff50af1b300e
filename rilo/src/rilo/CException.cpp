#include "rilo/CException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>

#include "rilo/CMemoryBlock.h"
#include "rilo/ICharEncoding.h"
#include "rilo/IMemoryBlock.h"
#include "rilo/IThreadLocalStorage.h"
#include "rilo/interfaceCast.h"
#include "rilo/stringConversions.h"

namespace rilo {

namespace {

/// A fixed per-thread text naming the class, for when the message cannot be given.
const char* fallbackText(const std::type_info& type) noexcept {
    static thread_local char buffer[256];
    const char* name = type.name();
    int status = -1;
    char* readable = nullptr;
    try {
        readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    } catch (...) {
        readable = nullptr;
    }
    const char* source = (status == 0 && readable) ? readable : name;
    std::strncpy(buffer, source, sizeof(buffer) - 1);
    buffer[sizeof(buffer) - 1] = 0;
    std::free(readable);
    return buffer;
}

} // namespace

CException::CException(const String& description, const String& name)
    : m_name(name), m_description(description) {}

CException::CException(const CException& other)
    : std::exception(other), CObject(other), m_name(other.m_name), m_description(other.m_description) {}

CException::~CException() {}

const char* CException::what() const noexcept {
    // Never throws: a throw out of what() ends the process.
    try {
        const IString* description = m_description.get();
        if (description->hasEncoding(encodingIdCodePage) && description->isTerminated())
            return static_cast<const char*>(description->getData());
        String converted = toCPString(m_description);
        const char* bytes = static_cast<const char*>(converted->getData());
        int size = converted->getSize();
        if (!bytes || size < 0) size = 0;
        int needed = size + 1; // one code-page zero
        IThreadLocalStorage* storage = getSharedThreadLocalStorage();
        IBase* current = storage->getObject();
        IMemoryBlock* block = nullptr;
        if (current) {
            block = interfaceCast<IMemoryBlock>(current);
            if (!block) return fallbackText(typeid(*this));
        } else {
            P<CMemoryBlock> made(new CMemoryBlock(needed), adoptRef);
            storage->setObject(made.get());
            block = made.get();
        }
        // Every message gets a block of its own size; a longer one grows it.
        if (block->getCapacity() < needed) block->reserve(needed);
        block->setSize(needed);
        uint8_t* data = block->getData();
        if (!data) return fallbackText(typeid(*this));
        if (size > 0) std::memcpy(data, bytes, static_cast<size_t>(size));
        data[size] = 0;
        return reinterpret_cast<const char*>(data);
    } catch (...) {
        return fallbackText(typeid(*this));
    }
}

String CException::getName() const { return m_name; }

String CException::getDescription() const { return m_description; }

P<CException> CException::clone() const {
    return P<CException>(new CException(m_description, m_name), adoptRef);
}

} // namespace rilo
