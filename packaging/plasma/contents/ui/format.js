// Byte counts as Korvane's window shows them: binary steps, at most three digits.
.pragma library

const KiB = 1024;
const MiB = KiB * 1024;
const GiB = MiB * 1024;
const TiB = GiB * 1024;

function threeDigits(x) {
    return x.toFixed(x < 9.995 ? 2 : x < 99.95 ? 1 : 0);
}

function bytes(count) {
    const n = Number.isFinite(count) && count > 0 ? count : 0;
    if (n < KiB)
        return Math.floor(n) + " B";
    if (n < 999.5 * KiB)
        return (n / KiB).toFixed(0) + " KB";
    if (n < 999.5 * MiB) {
        const m = n / MiB;
        return m.toFixed(m < 99.95 ? 1 : 0) + " MB";
    }
    if (n < 999.5 * GiB)
        return threeDigits(n / GiB) + " GB";
    return threeDigits(n / TiB) + " TB";
}

// The widest text a speed of the same form can take ("↓ 1.2 KB/s" → "↓ 999 MB/s"), so that the
// panel keeps one width while the figures change.
function widestSpeed(text) {
    return text.replace(/\d+(\.\d+)?/g, "999").replace(/[KG](?=B\/s|bps)/g, "M");
}
