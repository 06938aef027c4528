#pragma once
// The names the .NET runtime gives the classes inside the two player records, and the member
// types they use: shared by the record's writer and its reader.
#include "core/Nrbf.h"

namespace local_data_layout {

#define ORVALITH_MSCORLIB "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
inline constexpr const char* kListInt32 = "System.Collections.Generic.List`1[[System.Int32, " ORVALITH_MSCORLIB "]]";
inline constexpr const char* kListBoolean = "System.Collections.Generic.List`1[[System.Boolean, " ORVALITH_MSCORLIB "]]";
inline constexpr const char* kListByte = "System.Collections.Generic.List`1[[System.Byte, " ORVALITH_MSCORLIB "]]";
inline constexpr const char* kDictionary =
    "System.Collections.Generic.Dictionary`2[[System.Int32, " ORVALITH_MSCORLIB "],[System.Int32, " ORVALITH_MSCORLIB "]]";
inline constexpr const char* kComparer = "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, " ORVALITH_MSCORLIB "]]";
inline constexpr const char* kPair =
    "System.Collections.Generic.KeyValuePair`2[[System.Int32, " ORVALITH_MSCORLIB "],[System.Int32, " ORVALITH_MSCORLIB "]]";
inline constexpr const char* kPairArray =
    "System.Collections.Generic.KeyValuePair`2[[System.Int32, " ORVALITH_MSCORLIB "],[System.Int32, " ORVALITH_MSCORLIB "]][]";
#undef ORVALITH_MSCORLIB

inline const core::nrbf::MemberType kInt32 = core::nrbf::MemberType::Primitive(core::nrbf::PrimitiveType::Int32);
inline const core::nrbf::MemberType kBoolean = core::nrbf::MemberType::Primitive(core::nrbf::PrimitiveType::Boolean);

}  // namespace local_data_layout
