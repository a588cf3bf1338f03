# Every third-party library, found once. scripts/install-deps.sh installs them.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image SDL2_mixer)

if(MARIVANE_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)  # loopback servers in tests
  find_package(ZLIB REQUIRED)  # the compressed answers they send
  # An independent Rijndael-256 that tests compare ours with; the game never links it.
  find_library(MCRYPT_LIBRARY mcrypt REQUIRED)
  find_path(MCRYPT_INCLUDE_DIR mcrypt.h REQUIRED)
  add_library(Mcrypt::Mcrypt UNKNOWN IMPORTED)
  set_target_properties(Mcrypt::Mcrypt PROPERTIES IMPORTED_LOCATION ${MCRYPT_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${MCRYPT_INCLUDE_DIR})
endif()
if(MARIVANE_BENCH)
  find_package(benchmark REQUIRED)
endif()
