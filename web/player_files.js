// The page's side of carrying a save: a download of the export file, and the file picker whose
// choice is handed to the game (platform/device/player_files).
mergeInto(LibraryManager.library, {
  quill_download_file: function (name, bytes, size) {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: 'application/json' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The browser has taken the file once the click is handled.
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  },

  quill_choose_file: function () {
    // In the document while it is open: some phone browsers open no picker for a detached input.
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    input.style.display = 'none';
    document.body.appendChild(input);
    input.addEventListener('cancel', function () { input.remove(); });
    input.addEventListener('change', function () {
      const file = input.files && input.files[0];
      input.remove();
      if (!file) return;
      file.arrayBuffer().then(function (buffer) {
        const bytes = new Uint8Array(buffer);
        const nameSize = lengthBytesUTF8(file.name) + 1;
        const name = _malloc(nameSize);
        const data = _malloc(Math.max(bytes.length, 1));
        stringToUTF8(file.name, name, nameSize);
        HEAPU8.set(bytes, data);
        Module._quill_page_file_chosen(name, data, bytes.length);
        _free(name);
        _free(data);
      }, function (error) {
        console.error('The chosen file could not be read:', error);
      });
    });
    input.click();
  },
});
