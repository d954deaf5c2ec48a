list(APPEND KORVELL_POOL_SOURCES
  launcher/PoolEnvConfig.cpp
  launcher/PoolLauncher.cpp
  launcher/PoolScene.cpp
)
