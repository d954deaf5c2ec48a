list(APPEND KORVELL_COMMON_SOURCES
  json/JsonDocument.cpp
  json/JsonValueReader.cpp
  json/JsonWriter.cpp
  json/NumberText.cpp
  json/ReadFailure.cpp)
