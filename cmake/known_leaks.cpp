// Linked into every sanitized program: what system libraries keep until the process ends is no leak of ours.

extern "C" {

const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:_dri.so\nleak:libEGL\n";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// The OpenGL driver must stay loaded, or its blocks could not be told from ours.
int dlclose(void* /*library*/) {
    return 0;
}
}
