#include "rilo/valueBoxes.h"

#include <cmath>
#include <cstdint>

#include "rilo/interfaceCast.h"

namespace rilo {

IBool* castToBool(IBase* object) { return interfaceCast<IBool>(object); }
const IBool* castToBool(const IBase* object) { return interfaceCast<IBool>(object); }
IDouble* castToDouble(IBase* object) { return interfaceCast<IDouble>(object); }
const IDouble* castToDouble(const IBase* object) { return interfaceCast<IDouble>(object); }
IFloat* castToFloat(IBase* object) { return interfaceCast<IFloat>(object); }
const IFloat* castToFloat(const IBase* object) { return interfaceCast<IFloat>(object); }
IInt64* castToInt64(IBase* object) { return interfaceCast<IInt64>(object); }
const IInt64* castToInt64(const IBase* object) { return interfaceCast<IInt64>(object); }
IInt* castToInt(IBase* object) { return interfaceCast<IInt>(object); }
const IInt* castToInt(const IBase* object) { return interfaceCast<IInt>(object); }

int saturatingToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return INT32_MAX;
    if (value <= -2147483649.0) return INT32_MIN;
    return static_cast<int>(value);
}

int64_t saturatingToInt64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9223372036854775808.0) return INT64_MAX;
    if (value < -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(value);
}

bool getBoolValue(bool* out, const IBase* object, bool defaultValue) {
    if (const IBool* box = castToBool(object)) {
        *out = box->get();
        return true;
    }
    *out = defaultValue;
    return false;
}

bool getIntValue(int* out, const IBase* object, int defaultValue) {
    if (const IInt* box = castToInt(object)) {
        *out = box->get();
    } else if (const IInt64* box64 = castToInt64(object)) {
        *out = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(box64->get())));  // low 32 bits
    } else if (const IDouble* boxD = castToDouble(object)) {
        *out = saturatingToInt(boxD->get());
    } else if (const IFloat* boxF = castToFloat(object)) {
        *out = saturatingToInt(boxF->get());
    } else {
        *out = defaultValue;
        return false;
    }
    return true;
}

bool getInt64Value(int64_t* out, const IBase* object, int64_t defaultValue) {
    if (const IInt64* box64 = castToInt64(object)) {
        *out = box64->get();
    } else if (const IDouble* boxD = castToDouble(object)) {
        *out = saturatingToInt64(boxD->get());
    } else if (const IInt* box = castToInt(object)) {
        *out = box->get();
    } else if (const IFloat* boxF = castToFloat(object)) {
        *out = saturatingToInt64(boxF->get());
    } else {
        *out = defaultValue;
        return false;
    }
    return true;
}

bool getFloatValue(float* out, const IBase* object, float defaultValue) {
    if (const IFloat* boxF = castToFloat(object)) {
        *out = boxF->get();
    } else if (const IDouble* boxD = castToDouble(object)) {
        *out = static_cast<float>(boxD->get());
    } else if (const IInt64* box64 = castToInt64(object)) {
        *out = static_cast<float>(static_cast<double>(box64->get()));
    } else if (const IInt* box = castToInt(object)) {
        *out = static_cast<float>(box->get());
    } else {
        *out = defaultValue;
        return false;
    }
    return true;
}

bool getDoubleValue(double* out, const IBase* object, double defaultValue) {
    if (const IDouble* boxD = castToDouble(object)) {
        *out = boxD->get();
    } else if (const IFloat* boxF = castToFloat(object)) {
        *out = boxF->get();
    } else if (const IInt64* box64 = castToInt64(object)) {
        *out = static_cast<double>(box64->get());
    } else if (const IInt* box = castToInt(object)) {
        *out = box->get();
    } else {
        *out = defaultValue;
        return false;
    }
    return true;
}

bool getBoolValue(const IBase* object, bool defaultValue) {
    bool value;
    getBoolValue(&value, object, defaultValue);
    return value;
}

int getIntValue(const IBase* object, int defaultValue) {
    int value;
    getIntValue(&value, object, defaultValue);
    return value;
}

int64_t getInt64Value(const IBase* object, int64_t defaultValue) {
    int64_t value;
    getInt64Value(&value, object, defaultValue);
    return value;
}

float getFloatValue(const IBase* object, float defaultValue) {
    float value;
    getFloatValue(&value, object, defaultValue);
    return value;
}

double getDoubleValue(const IBase* object, double defaultValue) {
    double value;
    getDoubleValue(&value, object, defaultValue);
    return value;
}

} // namespace rilo
