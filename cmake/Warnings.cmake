# Every target of ours is warning-clean under these flags; -Werror only where asked,
# so a newer compiler's new warning never breaks a user's build.
option(PIM_WERROR "Treat warnings as errors" OFF)
add_library(pim_warnings INTERFACE)
target_compile_options(pim_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(PIM_WERROR)
  target_compile_options(pim_warnings INTERFACE -Werror)
endif()
