#ifndef RILO_IVALUELIST_H
#define RILO_IVALUELIST_H

#include <cstdint>

#include "rilo/IArray.h"
#include "rilo/IBase.h"
#include "rilo/IConstEnum.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

class IURI;

/// A dictionary of named values: names are strings, values any counted objects
/// (null allowed). Typed getters take a default and convert between numeric kinds;
/// typed setters store the plain values in new box objects. The slot order is fixed.
class IValueList : public virtual IBase {
public:
    virtual bool isCaseSensitive() const = 0;
    /// Also true for an entry whose value is null.
    virtual bool hasValue(const String& name) const = 0;
    virtual P<IBase> getValue(const String& name) const = 0;
    virtual bool getBool(const String& name, bool defaultValue) const = 0;
    virtual int getInt(const String& name, int defaultValue) const = 0;
    virtual int64_t getInt64(const String& name, int64_t defaultValue) const = 0;
    virtual float getFloat(const String& name, float defaultValue) const = 0;
    virtual double getDouble(const String& name, double defaultValue) const = 0;
    virtual String getString(const String& name, const String& defaultValue) const = 0;
    virtual P<IURI> getURI(const String& name, IURI* defaultValue) const = 0;
    virtual P<IValueList> getValueList(const String& name, IValueList* defaultValue) const = 0;
    /// Always a new array of the stored array's value lists.
    virtual P<IArray> getValueListArray(const String& name) const = 0;
    /// True when the name was new.
    virtual bool setValue(const String& name, IBase* value) = 0;
    virtual bool setInt(const String& name, int value) = 0;
    virtual bool setInt64(const String& name, int64_t value) = 0;
    virtual bool setBool(const String& name, bool value) = 0;
    virtual bool setDouble(const String& name, double value) = 0;
    virtual bool setFloat(const String& name, float value) = 0;
    virtual bool setString(const String& name, const String& value) = 0;
    /// Stores the object's IBase; any interface pointer converts to it.
    virtual bool setObject(const String& name, IBase* object) = 0;
    /// Stores a new array holding the given array's value lists (null for others).
    virtual bool setValueListArray(const String& name, const P<IArray>& array) = 0;
    virtual bool removeValue(const String& name) = 0;
    virtual void clear() = 0;
    /// The names as first given; the count is -1.
    virtual P<IConstEnum> getNameEnum() const = 0;
    /// Same flag and entries; the value objects are shared.
    virtual P<IValueList> clone() const = 0;
    virtual void assign(IValueList* source) = 0;
};

} // namespace rilo

#endif
