#ifndef HOSTKIT_CTESTHOSTLOG_H
#define HOSTKIT_CTESTHOSTLOG_H

#include <cstdio>
#include <string>
#include <vector>

#include "rilo/CException.h"
#include "rilo/CMutexLock.h"
#include "rilo/CObject.h"
#include "rilo/IMutexFactory.h"
#include "rilo/stringConversions.h"
#include "tovi2/common/IHostLog.h"

namespace hostkit {

/// Converts a String to UTF-8 for printing and comparing in tests.
inline std::string toUtf8(const rilo::String& text) {
    rilo::String utf8 = rilo::toUTF8String(text);
    return std::string(static_cast<const char*>(utf8->getData()), static_cast<size_t>(utf8->getSize()));
}

/// The host's log: records every message (from any thread) and can echo those at
/// or above a level to the console.
class CTestHostLog : public rilo::CObject, public virtual tovi2::common::IHostLog {
public:
    struct Entry {
        int hostLevel;
        std::string message;
    };

    explicit CTestHostLog(int level = 3) : m_level(level), m_echoUpTo(-1), m_lock(rilo::createMutex()) {}

    int getLevel() override { return m_level; }
    void write(int hostLevel, const rilo::String& message) override {
        rilo::CMutexLock lock(m_lock);
        m_entries.push_back(Entry{hostLevel, toUtf8(message)});
        if (hostLevel <= m_echoUpTo) {
            std::fprintf(stderr, "[%s] %s\n", levelName(hostLevel), m_entries.back().message.c_str());
        }
    }
    void writeException(int reserved, const rilo::CException& error) override {
        rilo::CMutexLock lock(m_lock);
        m_exceptions.push_back(toUtf8(error.getName()) + ": " + toUtf8(error.getDescription()));
        m_exceptionArgs.push_back(reserved);
        if (m_echoUpTo >= 0) std::fprintf(stderr, "[error] %s\n", m_exceptions.back().c_str());
    }

    void setLevel(int level) { m_level = level; }
    /// Echo messages whose host level is at most this (0 errors only, 1 warnings too).
    void echoUpTo(int hostLevel) { m_echoUpTo = hostLevel; }

    std::vector<Entry> entries() const {
        rilo::CMutexLock lock(m_lock);
        return m_entries;
    }
    std::vector<std::string> exceptions() const {
        rilo::CMutexLock lock(m_lock);
        return m_exceptions;
    }
    std::vector<int> exceptionArgs() const {
        rilo::CMutexLock lock(m_lock);
        return m_exceptionArgs;
    }
    bool contains(const std::string& part) const {
        rilo::CMutexLock lock(m_lock);
        for (const Entry& e : m_entries) {
            if (e.message.find(part) != std::string::npos) return true;
        }
        return false;
    }
    void clear() {
        rilo::CMutexLock lock(m_lock);
        m_entries.clear();
        m_exceptions.clear();
        m_exceptionArgs.clear();
    }

    static const char* levelName(int hostLevel) {
        switch (hostLevel) {
        case 0: return "error";
        case 1: return "warning";
        case 2: return "info";
        default: return "debug";
        }
    }

private:
    int m_level;
    int m_echoUpTo;
    rilo::P<rilo::IMutex> m_lock;
    std::vector<Entry> m_entries;
    std::vector<std::string> m_exceptions;
    std::vector<int> m_exceptionArgs;
};

} // namespace hostkit

#endif
