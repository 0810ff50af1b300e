#ifndef TESTS_FSMANAGER_FSSTANDINS_H
#define TESTS_FSMANAGER_FSSTANDINS_H

// File systems and listeners of the tests' own, for driving a file-system manager.

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "rilo/CConstArray.h"
#include "rilo/CError.h"
#include "rilo/CFileError.h"
#include "rilo/CFileNotFoundError.h"
#include "rilo/CObject.h"
#include "rilo/CURI.h"
#include "rilo/ICopyProgress.h"
#include "rilo/IFileInformation.h"
#include "rilo/IFileObjectCursor.h"
#include "rilo/IFileSystem.h"
#include "rilo/IFileSystemVolume.h"
#include "rilo/IFileSystemVolumeListener.h"
#include "rilo/IPathes.h"
#include "rilo/TFrailArray.h"
#include "rilo/win32/WinHelpers.h"

#include "../support/textOf.h"

namespace fstest {

using namespace rilo;

// One text per call, in calling order, in the form "name.call arguments".
typedef std::vector<std::string> Log;

// A null URI becomes a visible text, so that a call with null can still be logged.
inline std::string text(const IURI* uri) { return uri ? plain(uri->toString()) : std::string("<null>"); }

inline P<IURI> uri(const char* text) { return P<IURI>(new CURI(String(text)), adoptRef); }

// What every stand-in shares: a name, a log of the calls it saw, volume listeners it
// can tell, and "not implemented" for everything else.
class CStandInFileSystem : public CObject, public IFileSystem {
public:
    // The log may be null; calls then go unrecorded.
    CStandInFileSystem(const std::string& name, Log* log) : m_name(name), m_log(log) {}

    void record(const std::string& call) {
        if (m_log) m_log->push_back(m_name + "." + call);
    }
    // Tells the listeners, as a file system does on a device event.
    void fire(bool added, const IURI* root) {
        // Counted copies are taken first, since a listener may remove itself or others while it is
        // told. That keeps the loop off the changing list and the listeners alive until the round
        // ends. They are told in list order, and an error from one goes up to the caller of
        // fire().
        std::vector<P<IFileSystemVolumeListener>> all;
        for (int i = 0; i < m_listeners.getCount(); ++i) all.push_back(P<IFileSystemVolumeListener>(m_listeners.getAt(i)));
        for (const P<IFileSystemVolumeListener>& l : all) {
            if (added) l->onVolumeAdded(this, root);
            else l->onVolumeRemoved(this, root);
        }
    }
    // Counts entries rather than distinct listeners, so a double subscription would show as 2.
    int listenerCount() const { return m_listeners.getCount(); }

    // A manager chooses by this answer, so a derived class must override it to be given any URI.
    bool supportsURI(const IURI*) override { return false; }
    bool isVolumeID(const String&) override { return false; }
    P<IFileSystemVolume> getVolumeOf(const IURI*) override { notHere("getVolumeOf"); }
    P<IFileSystemVolume> getVolume(const String&) override { notHere("getVolume"); }
    P<IConstEnum> getVolumeIDs(const String&) override { notHere("getVolumeIDs"); }
    // False stores the listener without holding it: the caller must remove it before it is
    // destroyed. The log text tells this overload from the counted one.
    void addVolumeListener(IFileSystemVolumeListener* listener) override {
        record("addVolumeListener frail");
        m_listeners.add(listener, false);
    }
    void addVolumeListener(const P<IFileSystemVolumeListener>& listener) override {
        record("addVolumeListener counted");
        m_listeners.add(listener.get(), true);
    }
    // Logged before the list is touched, so a removal shows even when the listener was not there.
    void removeVolumeListener(IFileSystemVolumeListener* listener) override {
        record("removeVolumeListener");
        m_listeners.remove(listener);
    }
    int64_t getFreeSpace(const IURI*) override { notHere("getFreeSpace"); }
    P<IConstEnum> getRootObjects() override { notHere("getRootObjects"); }
    P<IConstEnum> getAncestors(const IURI*) override { notHere("getAncestors"); }
    P<IFileObjectCursor> openFolderCursor(const IURI*, const String&) override { notHere("openFolderCursor"); }
    P<IFileObjectCursor> openShellFolderCursor(const IURI*) override { notHere("openShellFolderCursor"); }
    bool isShellURI(const IURI*) override { notHere("isShellURI"); }
    P<IFileObject> getFileObject(const IURI*) override { notHere("getFileObject"); }
    // These two give empty answers without an error or a log entry.
    P<IURI> getIcon() override { return P<IURI>(); }
    P<IBase> getReservedObject(IBase*) override { return P<IBase>(); }
    P<IFileInformation> getFileInformation(const IURI*) override { notHere("getFileInformation"); }
    bool deleteFile(const IURI*, bool) override { notHere("deleteFile"); }
    bool deleteFolder(const IURI*, bool) override { notHere("deleteFolder"); }
    bool deleteFolderRecursive(const IURI*, bool) override { notHere("deleteFolderRecursive"); }
    bool createFolder(const IURI*, bool) override { notHere("createFolder"); }

protected:
    // Being noreturn, it lets the overrides above end without a return value, whatever their type.
    // It throws without logging.
    [[noreturn]] void notHere(const char* method) { throw CMethodNotImplementedError(String(method)); }

    std::string m_name;
    Log* m_log;
    TFrailArray<IFileSystemVolumeListener> m_listeners;
};

// Accepts the given schemes and volume ids with the given prefix, records every call
// but the acceptance questions, and gives canned answers.
class CRecordingFileSystem : public CStandInFileSystem {
public:
    // Without a prefix no volume id is accepted; see isVolumeID.
    CRecordingFileSystem(const std::string& name, Log* log, std::vector<std::string> schemes, std::string volumePrefix = "")
        : CStandInFileSystem(name, log), m_schemes(schemes), m_volumePrefix(volumePrefix) {}

    std::vector<std::string> volumeIDs;
    std::vector<std::string> roots;
    // Runs in copyFile; without it the interface's own body answers.
    std::function<void()> copyBehaviour;

    // The URI must not be null. Left out of the log, because how often a manager asks is not under
    // test.
    bool supportsURI(const IURI* uri) override {
        for (const std::string& s : m_schemes)
            if (uri->isScheme(String(s.c_str()))) return true;
        return false;
    }
    bool isVolumeID(const String& id) override {
        // The check for an empty prefix is needed because each id starts with the empty text. With
        // "vol:", "vol:7" is accepted and "nope:7" is not.
        return !m_volumePrefix.empty() && id->startsWith(m_volumePrefix.c_str(), 0);
    }
    P<IFileSystemVolume> getVolumeOf(const IURI* u) override { return said("getVolumeOf", u, P<IFileSystemVolume>()); }
    P<IFileSystemVolume> getVolume(const String& id) override {
        record("getVolume " + plain(id));
        return P<IFileSystemVolume>();
    }
    P<IConstEnum> getVolumeIDs(const String& scheme) override {
        record("getVolumeIDs " + plain(scheme));
        P<CConstArray> a = adopt(new CConstArray());
        // Ids are given in the order of the vector, duplicates included.
        for (const std::string& id : volumeIDs) a->add(String(id.c_str()).get());
        return a->getConstEnum();
    }
    P<IConstEnum> getRootObjects() override {
        record("getRootObjects");
        P<CConstArray> a = adopt(new CConstArray());
        for (const std::string& r : roots) a->add(uri(r.c_str()).get());
        return a->getConstEnum();
    }
    int64_t getFreeSpace(const IURI* u) override { return said("getFreeSpace", u, int64_t(42)); }
    P<IConstEnum> getAncestors(const IURI* u) override { return said("getAncestors", u, P<IConstEnum>()); }
    P<IFileObjectCursor> openFolderCursor(const IURI* u, const String& pattern) override {
        return said("openFolderCursor " + plain(pattern), u, P<IFileObjectCursor>());
    }
    P<IFileObjectCursor> openShellFolderCursor(const IURI* u) override {
        return said("openShellFolderCursor", u, P<IFileObjectCursor>());
    }
    bool isShellURI(const IURI* u) override { return said("isShellURI", u, true); }
    P<IFileObject> getFileObject(const IURI* u) override { return said("getFileObject", u, P<IFileObject>()); }
    P<IFileInformation> getFileInformation(const IURI* u) override {
        return said("getFileInformation", u, P<IFileInformation>());
    }
    void copyFile(const IURI* s, const IURI* d, bool overwrite, ICopyProgress* progress) override {
        // Logged before anything runs, so the call shows even if copyBehaviour throws.
        record("copyFile " + text(s) + " " + text(d) + (overwrite ? " overwrite" : ""));
        if (copyBehaviour) copyBehaviour();
        else IFileSystem::copyFile(s, d, overwrite, progress);
    }
    // The flag stands before the URI here, as in "deleteFile undoable test:/d/f.txt"; the
    // in-memory file system puts it after the URI. Expected logs must follow the right form.
    bool deleteFile(const IURI* u, bool undoable) override {
        return said(std::string("deleteFile") + (undoable ? " undoable" : ""), u, true);
    }
    bool deleteFolder(const IURI* u, bool undoable) override {
        return said(std::string("deleteFolder") + (undoable ? " undoable" : ""), u, true);
    }
    bool deleteFolderRecursive(const IURI* u, bool undoable) override {
        return said(std::string("deleteFolderRecursive") + (undoable ? " undoable" : ""), u, true);
    }
    bool createFolder(const IURI* u, bool failIfExists) override {
        return said(std::string("createFolder") + (failIfExists ? " failIfExists" : ""), u, true);
    }

private:
    // R is taken from the answer, which is why callers pass typed values such as int64_t(42) or an
    // empty P of the right interface.
    template <class R>
    R said(const std::string& call, const IURI* u, R answer) {
        record(call + " " + text(u));
        return answer;
    }

    std::vector<std::string> m_schemes;
    std::string m_volumePrefix;
};

// One item's facts; times in microseconds.
struct Item {
    bool folder;
    // For a file on disk only the length is real; see CScratchFileSystem.
    std::string bytes;
    int64_t created, accessed, written;
};

// The IFileObject side shared by file objects and cursors over Items.
template <class Base>
class TItemObject : public CObject, public Base {
public:
    // Base is IFileObject or IFileObjectCursor. The getters ask item() anew each time, so a cursor
    // answers for the entry it stands on at that moment.
    int getKind() override { return item().folder ? IFileObject::KIND_FOLDER : IFileObject::KIND_FILE; }
    bool isFile() override { return !item().folder; }
    bool isFolder() override { return item().folder; }
    bool isContainer() override { return item().folder; }
    bool isFileSystemAncestor() override { return item().folder; }
    String getName() override { return String(); }
    uint64_t getSize() override { return item().bytes.size(); }
    int64_t getLastAccessTime() override { return item().accessed; }
    int64_t getLastWriteTime() override { return item().written; }
    int64_t getCreationTime() override { return item().created; }
    // Set values are dropped without an error; the getter goes on giving the Item's own time.
    void setCreationTime(int64_t) override {}
    uint32_t getAttributes() override { return 0; }
    void setAttributes(uint32_t) override {}
    P<IURI> getIcon(bool) override { return P<IURI>(); }
    String getTypeName() override { return String(); }

protected:
    virtual const Item& item() = 0;
};

class CItemFileObject : public TItemObject<IFileObject> {
public:
    // Clones the URI and copies the item, so the object is a snapshot: later changes to the tree
    // or the disk don't show in it.
    CItemFileObject(const IURI* u, const Item& i) : m_uri(u->clone()), m_item(i) {}
    P<IURI> getURI() override { return m_uri; }

private:
    const Item& item() override { return m_item; }
    P<IURI> m_uri;
    Item m_item;
};

class CItemCursor : public TItemObject<IFileObjectCursor> {
public:
    typedef std::vector<std::pair<std::string, Item>> Entries;
    // Starts before the first entry, so next() must have returned true before any getter is used.
    explicit CItemCursor(const Entries& entries) : m_entries(entries), m_index(-1) {}
    // Steps first, then checks: with two entries it gives true, true, false, and for an empty
    // folder false at once. After false the index is past the end and the getters must not be
    // called.
    bool next() override { return ++m_index < static_cast<int>(m_entries.size()); }
    // A caller goes down a level by opening a new folder cursor on getURI().
    P<IFileObjectCursor> openChildCursor() override { throw CError(String("not here")); }
    P<IURI> getURI() override { return uri(m_entries[m_index].first.c_str()); }

private:
    const Item& item() override { return m_entries[m_index].second; }
    // A copy of its own, so files may be added or deleted while the cursor walks.
    Entries m_entries;
    int m_index;
};

// An in-memory tree of "mem:" URIs (paths such as /A/sub/ and /A/x.txt), with copy,
// folder creation and deletes; copying the file at failPath throws a CError.
class CMemFileSystem : public CStandInFileSystem {
public:
    CMemFileSystem(Log* log) : CStandInFileSystem("mem", log) {}

    // Folder paths end in a slash. The map keeps paths sorted, which fixes the order of dump() and
    // of cursors.
    std::map<std::string, Item> items; // by path
    std::string failPath;
    // Sending to the recycle bin fails as the shell can, the item kept.
    bool binFails = false;

    // The three times differ, so a test can tell when one is taken for another. Parent folders are
    // not added.
    void addFile(const std::string& path, const std::string& bytes) { items[path] = Item{false, bytes, 1, 2, 3}; }
    void addFolder(const std::string& path) { items[path] = Item{true, "", 1, 2, 3}; }
    // The tree's paths and contents as one text, for comparing whole trees.
    std::string dump() const {
        std::string out;
        for (const auto& e : items) out += e.first + "=" + e.second.bytes + ";";
        return out;
    }

    bool supportsURI(const IURI* u) override { return u->isScheme(String("mem")); }
    P<IFileObject> getFileObject(const IURI* u) override {
        // The lookup is by exact text, so letter case counts: "/a/" doesn't find "/A/".
        std::string path = pathOf(u);
        auto found = items.find(path);
        // A folder named without its trailing slash is still the folder.
        if (found == items.end() && !path.empty() && path.back() != '/') {
            // "/A/sub" is not a key, so "/A/sub/" is tried. An entry found there that is not a
            // folder counts as missing.
            found = items.find(path + "/");
            if (found != items.end() && !found->second.folder) found = items.end();
        }
        if (found == items.end()) throw CFileNotFoundError(u);
        // The object carries the URI as it was asked for, even when the slash was added for the
        // lookup.
        return adopt<IFileObject>(new CItemFileObject(u, found->second));
    }
    // The pattern is ignored, and a missing folder gives an empty cursor, not an error. The URI
    // must end in a slash, or "/A" would also match "/AB/".
    P<IFileObjectCursor> openFolderCursor(const IURI* u, const String&) override {
        std::string folder = pathOf(u);
        CItemCursor::Entries entries;
        for (const auto& e : items) {
            const std::string& p = e.first;
            // Skips the folder itself and whatever lies outside it.
            if (p.size() <= folder.size() || p.compare(0, folder.size(), folder) != 0) continue;
            std::string rest = p.substr(folder.size());
            size_t slash = rest.find('/');
            // Keeps direct children only. Under "/A/", "sub/" has its one slash at the end and is
            // listed, while "sub/y.txt" has a slash in the middle and is left to a cursor on
            // "/A/sub/".
            if (slash == std::string::npos || slash == rest.size() - 1) entries.push_back({"mem:" + p, e.second});
        }
        return adopt<IFileObjectCursor>(new CItemCursor(entries));
    }
    void copyFile(const IURI* s, const IURI* d, bool overwrite, ICopyProgress*) override {
        record("copyFile " + text(s) + " " + text(d));
        // Tested after logging but before any change, so a failed copy is in the log and leaves
        // the tree as it was.
        if (pathOf(s) == failPath) throw CError(String("copy failed"));
        auto source = items.find(pathOf(s));
        if (source == items.end()) throw CFileNotFoundError(s);
        // Checked after the source, so a missing source is reported even when the destination
        // exists.
        if (!overwrite && items.count(pathOf(d))) throw CFileError(String("exists"), d);
        // Copies the whole item, times included. The destination's folder is not required to
        // exist.
        items[pathOf(d)] = source->second;
    }
    bool deleteFile(const IURI* u, bool undoable) override {
        record(std::string("deleteFile ") + text(u) + (undoable ? " undoable" : ""));
        // Thrown before the erase, so the item stays. Without the undoable flag binFails has no
        // effect.
        if (undoable && binFails) throw CError(String("Error deleting file (shell error 2)."));
        // False means that there was no such item.
        return items.erase(pathOf(u)) > 0;
    }
    bool deleteFolderRecursive(const IURI* u, bool undoable) override {
        record(std::string("deleteFolderRecursive ") + text(u) + (undoable ? " undoable" : ""));
        std::string folder = pathOf(u);
        bool any = false;
        for (auto i = items.begin(); i != items.end();) {
            // Each path beginning with the folder's goes, the folder itself included, so the URI
            // needs its trailing slash to spare names that only begin alike.
            if (i->first.compare(0, folder.size(), folder) == 0) {
                // Erasing makes the current iterator invalid, so the loop goes on from the one
                // erase returns.
                i = items.erase(i);
                any = true;
            } else {
                ++i;
            }
        }
        return any;
    }
    bool createFolder(const IURI* u, bool) override {
        record("createFolder " + text(u));
        std::string path = pathOf(u);
        // Adds each missing folder on the way down: for "/B/sub/" first "/B/", then "/B/sub/". The
        // search starts at 1 to pass over the root slash. A last part without a trailing slash is
        // not created, and existing entries are left alone.
        for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
            if (!items.count(path.substr(0, slash + 1))) addFolder(path.substr(0, slash + 1));
        return true;
    }

private:
    static std::string pathOf(const IURI* u) { return plain(u->getPath()); }
};

// "file" URIs inside one scratch folder: file objects from the disk, real deletes,
// and the interface's own copyFile, so the manager copies through disk streams.
class CScratchFileSystem : public CStandInFileSystem {
public:
    CScratchFileSystem(const std::wstring& folder, Log* log) : CStandInFileSystem("scratch", log), m_folder(folder) {}

    bool supportsURI(const IURI* u) override {
        // The scheme is checked first, so that only file URIs are turned into Windows paths.
        if (!u->isScheme(String("file"))) return false;
        std::wstring path = textOf(getPathes()->toWindowsPath(u, false));
        // Compares the beginning of the path with the folder, ignoring case as Windows file names
        // do.
        return path.size() >= m_folder.size() && _wcsnicmp(path.c_str(), m_folder.c_str(), m_folder.size()) == 0;
    }
    P<IFileObject> getFileObject(const IURI* u) override {
        std::wstring path = textOf(getPathes()->toWindowsPath(u, false));
        // Takes the separator off a folder URI, so that files and folders are queried in the same
        // form.
        if (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
        WIN32_FILE_ATTRIBUTE_DATA data;
        // Any failure of the query, not just a missing file, is reported as not found.
        if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) throw CFileNotFoundError(u);
        Item item;
        item.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Fills in spaces to the file's length, so that getSize() is right without reading the
        // file. Only the low half of the size is used, so this suits files under 4 GB.
        item.bytes.assign(static_cast<size_t>(data.nFileSizeLow), ' ');
        item.created = microseconds(data.ftCreationTime);
        item.accessed = microseconds(data.ftLastAccessTime);
        item.written = microseconds(data.ftLastWriteTime);
        return adopt<IFileObject>(new CItemFileObject(u, item));
    }
    bool deleteFile(const IURI* u, bool undoable) override {
        record(std::string("deleteFile ") + text(u) + (undoable ? " undoable" : ""));
        // Deletes for good even when undoable is set; the flag only shows in the log. A failure
        // gives false, not an error.
        return DeleteFileW(textOf(getPathes()->toWindowsPath(u, false)).c_str()) != 0;
    }

private:
    static int64_t microseconds(const FILETIME& t) {
        // The high half is widened before the shift; in 32 bits it would be lost.
        int64_t v = (static_cast<int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
        // A FILETIME counts steps of 100 nanoseconds, ten to a microsecond. A later time
        // 10,000,000 steps on, one second, comes out 1,000,000 higher. The origin is moved before
        // dividing, since the constant is in steps too.
        return (v - win32::FILETIME_1900_INTERVALS) / 10;
    }
    std::wstring m_folder;
};

// Records the events it is told; a hook may act during the call.
class CRecordingListener : public CObject, public IFileSystemVolumeListener {
public:
    // Unlike the file systems' log, this one must not be null, as told() uses it unchecked.
    CRecordingListener(const std::string& name, Log* log) : m_name(name), m_log(log) {}
    std::function<void()> hook;
    IFileSystem* lastReporter = nullptr;
    // Holds no reference, so it is good for comparing addresses while the test keeps the root
    // alive.
    const IURI* lastRoot = nullptr;

    void onVolumeAdded(IFileSystem* reporter, const IURI* root) override { told("added", reporter, root); }
    void onVolumeRemoved(IFileSystem* reporter, const IURI* root) override { told("removed", reporter, root); }

private:
    void told(const char* what, IFileSystem* reporter, const IURI* root) {
        m_log->push_back(m_name + "." + what + " " + text(root));
        lastReporter = reporter;
        lastRoot = root;
        // The hook runs last, so the event is already logged and the fields set even if it throws
        // or removes this listener.
        if (hook) hook();
    }
    std::string m_name;
    Log* m_log;
};

} // namespace fstest

#endif
