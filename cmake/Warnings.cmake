# Every target of ours builds warning-free.
add_library(dv_warnings INTERFACE)
target_compile_options(dv_warnings INTERFACE -Wall -Wextra -Werror)
# Builds do not depend on where the tree lies.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
