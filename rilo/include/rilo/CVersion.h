#ifndef RILO_CVERSION_H
#define RILO_CVERSION_H

#include "rilo/CObject.h"
#include "rilo/String.h"

namespace rilo {

/// A four-part version number; its text is "major.minor.build.revision".
class CVersion : public CObject {
public:
    CVersion(int major, int minor, int build, int revision);
    CVersion(const CVersion& other);
    ~CVersion() override;

    String toString() const override;

    int major;
    int minor;
    int build;
    int revision;
};

} // namespace rilo

#endif
