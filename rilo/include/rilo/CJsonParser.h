#ifndef RILO_CJSONPARSER_H
#define RILO_CJSONPARSER_H

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rilo/CParserBase.h"
#include "rilo/IURI.h"
#include "rilo/IVariant.h"
#include "rilo/P.h"
#include "rilo/String.h"

namespace rilo {

class CVariantArray;
class CVariantMap;

/// Turns JSON text into a tree of variants: CVariantMap, CVariantArray,
/// CVariantString, CVariantInt64, CVariantDouble, CVariantBoolean, CVariantNull.
/// The top level must be an object or an array; whatever stands before its first
/// "{" or "[" is skipped, whatever follows its end is not read. Every failure
/// throws CJsonParserError or the scanning CParseError. One parse at a time.
class CJsonParser : public CParserBase {
public:
    /// Arrays and objects nested deeper than this are refused.
    static const int maxNesting = 512;

    CJsonParser();
    ~CJsonParser() override;

    /// The top-level map or array; null for the empty text.
    P<IVariant> parse(const String& text);
    /// The same for a file's text, decoded as its byte-order mark says, else as UTF-8.
    P<IVariant> parse(const IURI* file);

private:
    P<IVariant> parseValue(int depth);
    P<CVariantMap> parseObject(int depth);
    P<CVariantArray> parseArray(int depth);
    /// A key string may come from the keys met before in this parse.
    String parseString(bool isKey = false);
    P<IVariant> parseNumber();
    P<IVariant> parseBool();
    P<IVariant> parseNull();
    void enter(int depth);

    std::wstring scratch; // the units of the string being parsed
    // Keys repeat in most documents: equal keys share one immutable String.
    std::unordered_map<std::wstring, String> keyCache;
    // The entries and elements of the objects and arrays open in this parse, the
    // innermost last: each one is built at its final size when it closes.
    std::vector<std::pair<String, P<IVariant>>> openEntries;
    std::vector<P<IVariant>> openElements;
};

} // namespace rilo

#endif
