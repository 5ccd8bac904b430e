// Linked with the whole of the model and the platform's core and with Qt Core alone (see
// CMakeLists.txt): a widget used in either layer is an undefined symbol here, and the build stops.
int main()
{
    return 0;
}
