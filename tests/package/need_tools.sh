# Sourced by the package tests. need_tools TOOL...: skips the test (exit 77, ctest's
# SKIP_RETURN_CODE here) when one of the tools is missing; scripts/install-deps.sh installs
# them all.
need_tools() {
    for tool in "$@"; do
        command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}
