#ifndef RILO_VALUEBOXES_H
#define RILO_VALUEBOXES_H

#include <cstdint>

#include "rilo/IBase.h"
#include "rilo/IBool.h"
#include "rilo/IDouble.h"
#include "rilo/IFloat.h"
#include "rilo/IInt.h"
#include "rilo/IInt64.h"

namespace rilo {

/// The box interface of an object, or null (also for a null object).
IBool* castToBool(IBase* object);
const IBool* castToBool(const IBase* object);
IDouble* castToDouble(IBase* object);
const IDouble* castToDouble(const IBase* object);
IFloat* castToFloat(IBase* object);
const IFloat* castToFloat(const IBase* object);
IInt64* castToInt64(IBase* object);
const IInt64* castToInt64(const IBase* object);
IInt* castToInt(IBase* object);
const IInt* castToInt(const IBase* object);

// The converting reads: each tries the box kinds in a fixed order and converts the
// first that matches; anything else (null, a string, another object) gives the
// default. The out-forms answer whether a box matched. Doubles and floats outside
// the integer range saturate; NaN gives 0.
bool getBoolValue(bool* out, const IBase* object, bool defaultValue);
bool getBoolValue(const IBase* object, bool defaultValue);
bool getIntValue(int* out, const IBase* object, int defaultValue);
int getIntValue(const IBase* object, int defaultValue);
bool getInt64Value(int64_t* out, const IBase* object, int64_t defaultValue);
int64_t getInt64Value(const IBase* object, int64_t defaultValue);
bool getFloatValue(float* out, const IBase* object, float defaultValue);
float getFloatValue(const IBase* object, float defaultValue);
bool getDoubleValue(double* out, const IBase* object, double defaultValue);
double getDoubleValue(const IBase* object, double defaultValue);

/// Truncation toward zero that saturates at the type's limits; NaN gives 0.
int saturatingToInt(double value);
int64_t saturatingToInt64(double value);

} // namespace rilo

#endif
