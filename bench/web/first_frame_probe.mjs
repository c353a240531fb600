// The first-frame benchmarks' script, run before any of the page's own: the
// time of the first WebGL clear, and of the next animation frame after it,
// when that frame has been handed over for display (window.firstClear,
// window.firstFrame, and performance marks of those names).
export const firstFrameProbe = `(() => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const context = getContext.apply(this, args);
    if (context && typeof context.clear === 'function' && !context.timedClear) {
      const clear = context.clear;
      context.timedClear = true;
      context.clear = function (...clearArgs) {
        if (window.firstClear === undefined) {
          window.firstClear = performance.now();
          performance.mark('first clear');
          requestAnimationFrame(() => {
            window.firstFrame = performance.now();
            performance.mark('first frame');
          });
        }
        return clear.apply(this, clearArgs);
      };
    }
    return context;
  };
})();`;
