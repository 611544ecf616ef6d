# QCoro, with one mend. In 0.8, `co_return m_member;` moves from the member and leaves it empty.
# The headers are copied into the build folder, where that line forwards instead.

find_package(QCoro6 REQUIRED COMPONENTS Coro Core DBus Network)

find_path(QCORO_HEADERS qcoro/qcorotask.h PATH_SUFFIXES qcoro6 REQUIRED)
set(mended ${PROJECT_BINARY_DIR}/qcoro6)
file(COPY ${QCORO_HEADERS}/ DESTINATION ${mended} PATTERN qcorotask.h EXCLUDE)
file(READ ${QCORO_HEADERS}/qcoro/qcorotask.h header)
string(REPLACE "mValue = std::move(value);" "mValue.template emplace<T>(std::forward<U>(value));" header "${header}")
file(CONFIGURE OUTPUT ${mended}/qcoro/qcorotask.h CONTENT "@header@" @ONLY)
include_directories(BEFORE SYSTEM ${mended} ${mended}/qcoro ${mended}/QCoro)
