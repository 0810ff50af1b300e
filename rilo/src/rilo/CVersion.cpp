#include "rilo/CVersion.h"

#include "rilo/CStringFormat.h"

namespace rilo {

CVersion::CVersion(int major_, int minor_, int build_, int revision_)
    : major(major_), minor(minor_), build(build_), revision(revision_) {}

CVersion::CVersion(const CVersion& other)
    : CObject(other), major(other.major), minor(other.minor), build(other.build), revision(other.revision) {}

CVersion::~CVersion() {}

String CVersion::toString() const {
    CStringFormat text(String::lit("%d.%d.%d.%d"));
    text << major << minor << build << revision;
    return text.toString();
}

} // namespace rilo
