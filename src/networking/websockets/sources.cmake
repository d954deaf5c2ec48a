list(APPEND KORVELL_NETWORKING_SOURCES
  websockets/ApplicationContext.cpp
  websockets/Attachment.cpp
  websockets/ChannelStatus.cpp
  websockets/ConnectionManager.cpp
  websockets/IOHandler.cpp
  websockets/NetworkThread.cpp
  websockets/SetCookieParser.cpp
  websockets/WebSocketClient.cpp
  websockets/WsSendMessage.cpp
  websockets/cookies/CookieManager.cpp)
