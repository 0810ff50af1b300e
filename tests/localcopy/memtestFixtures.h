/*
 * Serves test items through two lookups on one shared map: the file system tells an item's name,
 * and the stream factory opens its bytes. Both find the item by the exact text of its URI and keep
 * a reference to the map, which therefore has to outlive them. Items can be set to break off
 * partway, so that a copy can be tested against a failing source. Operations that a copy is not
 * expected to use throw, which makes an unexpected call show up in the test.
 */
#ifndef TESTS_LOCALCOPY_MEMTESTFIXTURES_H
#define TESTS_LOCALCOPY_MEMTESTFIXTURES_H

// A file system and a stream factory for the "memtest" scheme, which serve items held
// in memory: what a local copy reads from outside the Windows file system.

#include <cstdint>
#include <map>
#include <string>

#include "rilo/CMemoryBlock.h"
#include "rilo/CMemoryIOStream.h"
#include "rilo/CMethodNotImplementedError.h"
#include "rilo/CObject.h"
#include "rilo/CStreamError.h"
#include "rilo/CURI.h"
#include "rilo/IFileObject.h"
#include "rilo/IStreamFactory.h"

#include "../fsmanager/fsStandIns.h"
#include "../support/textOf.h"

namespace memtest {

using namespace rilo;

// Marked noreturn so that overrides with a return type can consist of this call alone, without a
// return statement. The operation's name becomes the error's text.
[[noreturn]] inline void notHere(const char* operation) { throw CMethodNotImplementedError(String(operation)); }

// One item: its name in the other file system, its bytes, and the count of bytes after
// which reading it fails (-1: never), by an error or, with negativeRead, by a read
// answering -1, or, with stall, stops: every read answers 0 bytes short of the end.
struct Item {
    String name;
    std::string bytes;
    // 0 makes the very first read fail. The two flags below count just when this is 0 or more.
    int failAfter;
    bool negativeRead;
    // Checked before negativeRead, so it wins when both are set.
    bool stall;
};

// Keys are URI texts as key() makes them; the item's name is separate and need not match the end
// of its URI.
typedef std::map<std::string, Item> Store;

// A null URI gives the empty string, which finds nothing as long as no item is stored under "".
// Two spellings of one address are different keys.
inline std::string key(const IURI* uri) { return uri ? plain(uri->toString()) : std::string(); }

// A file object that knows its name and nothing else.
class CItem : public CObject, public IFileObject {
public:
    explicit CItem(const String& name) : m_name(name) {}
    int getKind() override { notHere("getKind"); }
    bool isFile() override { notHere("isFile"); }
    bool isFolder() override { notHere("isFolder"); }
    bool isContainer() override { notHere("isContainer"); }
    bool isFileSystemAncestor() override { notHere("isFileSystemAncestor"); }
    String getName() override { return m_name; }
    uint64_t getSize() override { notHere("getSize"); }
    int64_t getLastAccessTime() override { notHere("getLastAccessTime"); }
    int64_t getLastWriteTime() override { notHere("getLastWriteTime"); }
    int64_t getCreationTime() override { notHere("getCreationTime"); }
    void setCreationTime(int64_t) override { notHere("setCreationTime"); }
    uint32_t getAttributes() override { notHere("getAttributes"); }
    void setAttributes(uint32_t) override { notHere("setAttributes"); }
    P<IURI> getURI() override { notHere("getURI"); }
    P<IURI> getIcon(bool) override { notHere("getIcon"); }
    String getTypeName() override { notHere("getTypeName"); }

private:
    String m_name;
};

// Knows "memtest" URIs; an item the store does not hold has no file object. Everything
// else is the stand-in's.
class CFileSystem : public fstest::CStandInFileSystem {
public:
    // The map is not copied: items added to it later are found too.
    explicit CFileSystem(const Store& store) : fstest::CStandInFileSystem("memtest", nullptr), m_store(store) {}
    bool supportsURI(const IURI* uri) override { return uri && uri->isScheme(String("memtest")); }
    P<IFileObject> getFileObject(const IURI* uri) override {
        Store::const_iterator found = m_store.find(key(uri));
        if (found == m_store.end()) return P<IFileObject>();
        // A new object on each call. It starts with a count of one, which adoptRef takes over
        // without adding another.
        return P<IFileObject>(new CItem(found->second.name), adoptRef);
    }

private:
    const Store& m_store;
};

// The block's length is an int, so the bytes must fit in one.
inline P<CMemoryIOStream> memoryStream(const std::string& bytes, const IURI* uri) {
    P<CMemoryBlock> block(new CMemoryBlock(static_cast<int>(bytes.size()), bytes.data()), adoptRef);
    return P<CMemoryIOStream>(new CMemoryIOStream(block.get(), uri), adoptRef);
}

// A memory stream whose reads fail (or stall) once the given count of bytes has been read.
class CFailingInStream : public CObject, public virtual IInStream {
public:
    CFailingInStream(const std::string& bytes, int failAfter, bool negativeRead, bool stall, const IURI* uri)
        : m_stream(memoryStream(bytes, uri)), m_failAfter(failAfter), m_negativeRead(negativeRead), m_stall(stall) {}
    int64_t getPosition() override { return m_stream->getPosition(); }
    int64_t getSize() override { return m_stream->getSize(); }
    bool isClosed() override { return m_stream->isClosed(); }
    void close() override { m_stream->close(); }
    P<IURI>& getURI(P<IURI>& out) override { return m_stream->getURI(out); }
    int readFully(void*, int) override { notHere("readFully"); }
    int read(void* buffer, int length) override {
        // With failAfter 5 and requests of 4 bytes, the reads deliver 4, then 1, and the third
        // finds 0 left and fails. If failAfter equals the item's size, the failure comes where a
        // plain memory stream would have reached its end.
        int64_t left = m_failAfter - m_stream->getPosition();
        if (left <= 0) {
            if (m_stall) return 0;
            if (m_negativeRead) return -1;
            P<IURI> uri;
            // getURI fills the local and returns it, so the pointer stays valid while the error is
            // built.
            throw CStreamError(String("The device went away."), getURI(uri).get());
        }
        // Cuts the request at the failure point, so the bytes before it are still delivered. The
        // cast cannot overflow, since left is at most length in that branch.
        return m_stream->read(buffer, length < left ? length : static_cast<int>(left));
    }
    using IInStream::read;
    void skipFully(int) override { notHere("skipFully"); }
    int skip(int) override { notHere("skip"); }
    using IInStream::skip;
    // Answers from the wrapped stream, which knows nothing of the failure point: a stream that
    // stalls early does not claim to have ended.
    bool isEndOfStream() override { return m_stream->isEndOfStream(); }

private:
    P<CMemoryIOStream> m_stream;
    int64_t m_failAfter;
    bool m_negativeRead;
    bool m_stall;
};

// Opens input streams of "memtest" items; every other URI and kind it leaves to others.
class CStreamFactory : public CObject, public IStreamFactory {
public:
    explicit CStreamFactory(const Store& store) : m_store(store) {}
    P<IInStream>& tryOpenInStream(P<IInStream>& out, const IURI* uri, int) override {
        // Cleared first, so that a stream the caller had in out does not pass for an answer when
        // the item is unknown.
        out = nullptr;
        Store::const_iterator found = m_store.find(key(uri));
        if (found == m_store.end()) return out;
        const Item& item = found->second;
        if (item.failAfter >= 0) {
            out = P<IInStream>(new CFailingInStream(item.bytes, item.failAfter, item.negativeRead, item.stall, uri), adoptRef);
        } else {
            out = memoryStream(item.bytes, uri);
        }
        return out;
    }
    // The try form above is the one that serves items; this one throws even for an item the map
    // holds.
    P<IInStream>& openInStream(P<IInStream>&, const IURI*, int) override { notHere("openInStream"); }
// Defines a try method that finds nothing: it clears out and returns it, which tells the caller to
// look elsewhere. The variable arguments are the parameter types that follow the URI.
#define MEMTEST_NONE(Kind, name, ...) \
    P<Kind>& name(P<Kind>& out, const IURI*, __VA_ARGS__) override { \
        out = nullptr; \
        return out; \
    }
// Defines the matching open method, which throws with its own name, made into text by #name.
#define MEMTEST_NOT_HERE(Kind, name, ...) \
    P<Kind>& name(P<Kind>&, const IURI*, __VA_ARGS__) override { notHere(#name); }
    // Reading is offered as a plain input stream alone; the resetable, seekable, output and
    // two-way kinds are declined here.
    MEMTEST_NONE(IResetableInStream, tryOpenResetableInStream, int)
    MEMTEST_NOT_HERE(IResetableInStream, openResetableInStream, int)
    MEMTEST_NONE(ISeekableInStream, tryOpenSeekableInStream, int)
    MEMTEST_NOT_HERE(ISeekableInStream, openSeekableInStream, int)
    MEMTEST_NONE(IOutStream, tryOpenOutStream, int, int, bool)
    MEMTEST_NOT_HERE(IOutStream, openOutStream, int, int, bool)
    MEMTEST_NONE(IResetableOutStream, tryOpenResetableOutStream, int, int, bool)
    MEMTEST_NOT_HERE(IResetableOutStream, openResetableOutStream, int, int, bool)
    MEMTEST_NONE(ISeekableOutStream, tryOpenSeekableOutStream, int, int, bool)
    MEMTEST_NOT_HERE(ISeekableOutStream, openSeekableOutStream, int, int, bool)
    MEMTEST_NONE(IIOStream, tryOpenIOStream, int, int, bool)
    MEMTEST_NOT_HERE(IIOStream, openIOStream, int, int, bool)
    MEMTEST_NONE(IResetableIOStream, tryOpenResetableIOStream, int, int, bool)
    MEMTEST_NOT_HERE(IResetableIOStream, openResetableIOStream, int, int, bool)
    MEMTEST_NONE(ISeekableIOStream, tryOpenSeekableIOStream, int, int, bool)
    MEMTEST_NOT_HERE(ISeekableIOStream, openSeekableIOStream, int, int, bool)
#undef MEMTEST_NONE
#undef MEMTEST_NOT_HERE

private:
    // A reference, as in CFileSystem, so both can work on one map.
    const Store& m_store;
};

} // namespace memtest

#endif
