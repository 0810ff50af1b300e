#include "rilo/COSVersionInfo.h"

namespace rilo {

COSVersionInfo::COSVersionInfo(const String& name_, int major_, int minor_, int build_, int revision_)
    : CVersion(major_, minor_, build_, revision_), name(name_) {}

COSVersionInfo::COSVersionInfo(const COSVersionInfo& other) : CVersion(other), name(other.name) {}

COSVersionInfo::~COSVersionInfo() {}

} // namespace rilo
